// The worksheet's texts (练习卷), on its window and on its pages.
#pragma once

#include <QString>

namespace xiaoxi::texts {

inline const QString worksheetWindowTitle = QStringLiteral("练习卷");
inline const QString sheetDefaultTitle = QStringLiteral("口算练习");
inline const QString sheetQuestionCount = QStringLiteral("题数（20～200）");
inline const QString sheetQuestionCountName = QStringLiteral("题数");
inline const QString sheetColumns = QStringLiteral("每行题数");
inline const QString sheetTitle = QStringLiteral("标题");
inline const QString sheetAnswerPages = QStringLiteral("附答案页");
inline const QString sheetSource = QStringLiteral("题目");
inline const QString sheetFromSettings = QStringLiteral("按现在的设置出题");
inline const QString sheetFromNotebook = QStringLiteral("错题本里的题目");
inline const QString sheetSavePdf = QStringLiteral("保存为 PDF…");
inline const QString sheetPrintPreview = QStringLiteral("打印预览…");
inline const QString sheetNewQuestions = QStringLiteral("换一批题");
inline const QString sheetClose = QStringLiteral("关闭");
inline const QString sheetPdfDialogTitle = QStringLiteral("保存为 PDF");
inline const QString sheetPdfFilter = QStringLiteral("PDF 文件 (*.pdf)");
// %1 the file's path.
inline const QString sheetNotSaved = QStringLiteral("练习卷没有保存，无法写入文件：\n%1");
// %1 how many questions the sheet holds.
inline const QString sheetQuestionsUsedUp =
    QStringLiteral("这些设置下只能出 %1 道不重复的题，练习卷上就是这 %1 道。");

// On the pages.
inline const QString sheetNameLine =
    QStringLiteral("姓名：＿＿＿ 日期：＿＿＿ 用时：＿＿＿ 得分：＿＿＿");
// On every question page after the first; %1 the sheet's title.
inline const QString sheetShortNameLine = QStringLiteral("%1　姓名：＿＿＿");
// Under the name line when an answer may be rounded; %1 the decimals kept.
inline const QString sheetRoundedToDecimals =
    QStringLiteral("得数的小数超过 %1 位的，四舍五入保留 %1 位小数");
inline const QString sheetRoundedToWhole = QStringLiteral("得数不是整数的，四舍五入到整数");
// %1 ten, a hundred, … written out.
inline const QString sheetRoundedToTens = QStringLiteral("得数四舍五入到 %1 的倍数");
inline const QString sheetAnswerHeading = QStringLiteral("答案");
// %1 the item's number.
inline const QString sheetItemNumber = QStringLiteral("%1.");
// %1 this page, %2 the pages of its part (questions or answers).
inline const QString sheetPageNumber = QStringLiteral("第 %1 页，共 %2 页");

}  // namespace xiaoxi::texts
