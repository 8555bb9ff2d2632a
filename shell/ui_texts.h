// The shell's own texts, kept in one place so that every control and message
// shows exactly the same wording.
#pragma once

#include <QString>

namespace xiaoxi::texts {

inline const QString windowTitle = QStringLiteral("晓溪数学练习");
inline const QString songFace = QStringLiteral("宋体");

inline const QString answerArea = QStringLiteral("答题区");
inline const QString startArea = QStringLiteral("开始");
inline const QString settingsArea = QStringLiteral("设置");
// The mark that stands for "equals" in the answer area.
inline const QString equalsMark = QStringLiteral("〓");
inline const QString roundingLabel = QStringLiteral("小数点四舍五入保留");
inline const QString minimumLabel = QStringLiteral("最小值");
inline const QString maximumLabel = QStringLiteral("最大值");
// The caption of the timed-test window's start button. It is a constant of its own, apart from
// startArea, though the words are the same.
inline const QString startCaption = QStringLiteral("开始");
inline const QString stopCaption = QStringLiteral("结束");
inline const QString practicePage = QStringLiteral("习题");
inline const QString searchPagePrefix = QStringLiteral("查找");
inline const QString defaultMinimum = QStringLiteral("1");
inline const QString defaultMaximum = QStringLiteral("9");
inline const QString defaultDecimals = QStringLiteral("2");

// The four signs match the signs that describeTest puts into a test's words.
inline const QString plusSign = QStringLiteral("＋");
inline const QString minusSign = QStringLiteral("－");
inline const QString timesSign = QStringLiteral("×");
inline const QString divideSign = QStringLiteral("÷");

inline const QString defaultCaption = QStringLiteral("信息：");
inline const QString okButton = QStringLiteral("确定");
inline const QString cancelButton = QStringLiteral("取消");
inline const QString saveButton = QStringLiteral("保存");
inline const QString dontSaveButton = QStringLiteral("不保存");
inline const QString askToSaveOnClose = QStringLiteral("还有没有保存的题目，要保存吗？");

inline const QString hintSearch = QStringLiteral("查找");
inline const QString hintSave = QStringLiteral("保存");
inline const QString hintPositiveOnly = QStringLiteral("答案为正数(非负数)");
inline const QString hintIntegerOnly = QStringLiteral("答案为整数(非小数)");
inline const QString hintShowCorrectAnswer = QStringLiteral("答题错误时显示正确答案");
// The mixed-mode entry names what a click will do: this hint while the mode is off, and
// hintMixedOn while it is on. Both are set by showMixedModeLooks.
inline const QString hintMixedOff = QStringLiteral("开始混合运算");
inline const QString hintMixedOn = QStringLiteral("取消混合运算");
inline const QString hintFillInBlank = QStringLiteral("填空");
inline const QString hintCorrectWrongAnswers = QStringLiteral("修改错误答案");
inline const QString hintDeleteRow = QStringLiteral("删除所选项");
inline const QString hintClearTable = QStringLiteral("清除表格内容");
inline const QString hintClearArchive = QStringLiteral("清空存档");
inline const QString hintHelp = QStringLiteral("帮助");

inline const QString hintTitle = QStringLiteral("提示");
inline const QString finishRunFirst = QStringLiteral("请先结束答题");
inline const QString chooseRowToDelete = QStringLiteral("请选择要删除的行");
inline const QString confirmClearTable = QStringLiteral("确定需要删除所有题目");
inline const QString confirmClearArchive = QStringLiteral("你确认要清空保存的所有题目吗？");
inline const QString helpMissing = QStringLiteral("帮助文件缺失");
inline const QString helpFileName = QStringLiteral("帮助.txt");
inline const QString archiveFileName = QStringLiteral("保存题库.edb");

// What a screen reader says for controls without text of their own.
inline const QString toolbarName = QStringLiteral("工具条");
inline const QString answerBoxName = QStringLiteral("答案");
inline const QString decimalsBoxName = QStringLiteral("保留的小数位数");
inline const QString pagesName = QStringLiteral("习题和查找结果");
inline const QString practiceLogName = QStringLiteral("练习记录");
inline const QString searchResultsName = QStringLiteral("查找结果");
inline const QString emptyQuestionName = QStringLiteral("题目");
inline const QString emptyVerdictName = QStringLiteral("批改结果");

// The window title and the toolbar hint are separate constants, so either can change without the
// other.
inline const QString timedTestTitle = QStringLiteral("口算测验");
inline const QString hintTimedTest = QStringLiteral("口算测验");
// Used both as the first item of the limit list and in describeTest's words, so the choice and the
// archived description read the same.
inline const QString untimed = QStringLiteral("不限时");
inline const QString testRemark = QStringLiteral("测验");
inline const QString newRecord = QStringLiteral("新纪录！");
inline const QString hintNotebook = QStringLiteral("错题本");
inline const QString notebookTitle = QStringLiteral("错题本");
inline const QString showAnswers = QStringLiteral("显示答案");
inline const QString practiseNotebook = QStringLiteral("练习错题");
inline const QString notebookEmpty = QStringLiteral("错题本里没有题目");
inline const QString notebookUnavailable = QStringLiteral("存档打不开，无法查看错题本");
inline const QString reviewRemark = QStringLiteral("错题");
// %1 right of %2 answered.
inline const QString reviewDone = QStringLiteral("错题练习完成：答对 %1 题，共 %2 题");
// %1 takes the number of times a question was answered wrong.
inline const QString wrongTimes = QStringLiteral("错 %1 次");
inline const QString upgradingArchive = QStringLiteral("正在升级存档，请稍候……");
// Shown when a test's result could not be stored, while its answers are still recorded.
inline const QString testResultNotSaved = QStringLiteral("测验结果没有存进存档（练习记录都还在）");
inline const QString hintStatistics = QStringLiteral("统计");
inline const QString hintQuestionSettings = QStringLiteral("出题设置");
inline const QString questionSettingsTitle = QStringLiteral("出题设置");
inline const QString questionRulesArea = QStringLiteral("出题规则");
inline const QString noLimit = QStringLiteral("不限");
// The text says that an empty bound means no limit on that side of the answer.
inline const QString answerRangeLabel = QStringLiteral("答案范围（空着为不限）");
inline const QString answerMinimumName = QStringLiteral("答案的最小值");
inline const QString answerMaximumName = QStringLiteral("答案的最大值");
inline const QString rangeMark = QStringLiteral("～");
inline const QString noRepeats = QStringLiteral("不出重复的题");
inline const QString additionLabel = QStringLiteral("加法（＋）");
inline const QString subtractionLabel = QStringLiteral("减法（－）");
inline const QString carryName = QStringLiteral("加法进位");
inline const QString borrowName = QStringLiteral("减法退位");
inline const QString gradePresets = QStringLiteral("年级练习");
inline const QString presetWordsName = QStringLiteral("这个练习的设置");
inline const QString usePreset = QStringLiteral("使用此练习");
inline const QString hintWorksheet = QStringLiteral("练习卷");
inline const QString hintExportGrid = QStringLiteral("导出表格");
inline const QString hintExportArchive = QStringLiteral("导出存档");
inline const QString nothingToExport = QStringLiteral("这一页的表格里没有可以导出的题目");
inline const QString statisticsTitle = QStringLiteral("统计");
inline const QString statisticsEmpty = QStringLiteral("还没有可以统计的练习");
inline const QString statisticsUnavailable = QStringLiteral("存档打不开，无法统计");
inline const QString statisticsRange = QStringLiteral("范围");
inline const QString statisticsRangeName = QStringLiteral("统计范围");
// In the order of ChartRange.
inline const QString rangeWeek = QStringLiteral("7 天");
// The range names must stay in step with ChartRange's order, because they are listed in that
// order.
inline const QString rangeMonth = QStringLiteral("30 天");
inline const QString rangeYear = QStringLiteral("1 年");
inline const QString rangeAll = QStringLiteral("全部");
inline const QString savePicture = QStringLiteral("保存图片");
inline const QString printPage = QStringLiteral("打印");
inline const QString savePictureCaption = QStringLiteral("保存统计图片");
inline const QString pictureFileName = QStringLiteral("统计.png");
// The part in brackets follows Qt's file-dialog filter syntax, so only .png files are listed.
inline const QString pictureFilter = QStringLiteral("PNG 图片 (*.png)");
inline const QString pictureNotSaved = QStringLiteral("图片没有保存成功");
// Refuses a picture file name that points at the archive file itself.
inline const QString savingOverArchive = QStringLiteral("不能保存到存档文件本身，请换一个文件名");
inline const QString pictureNotPrinted = QStringLiteral("打印失败，请检查打印机");
inline const QString answeredSeries = QStringLiteral("做题数");
// Bars of more than a day; %1 years a bar.
inline const QString answeredPerWeek = QStringLiteral("每周做题数");
inline const QString answeredPerMonth = QStringLiteral("每月做题数");
inline const QString answeredPerYear = QStringLiteral("每年做题数");
// %1 takes the number of years one bar covers, for bars wider than a year.
inline const QString answeredPerYears = QStringLiteral("每 %1 年做题数");
// Follows the bars' name in the chart's spoken name.
inline const QString andShare = QStringLiteral("和正确率");
// The series names are separate from the chart's spoken names below, which join the bars' name
// with andShare.
inline const QString shareSeries = QStringLiteral("正确率");
inline const QString speedSeries = QStringLiteral("每分钟题数");
inline const QString dailyChartName = QStringLiteral("每天做题数和正确率");
inline const QString testChartName = QStringLiteral("口算测验每分钟题数");
// The label of the test chart's axis, which counts tests in order rather than by date.
inline const QString testNumberAxis = QStringLiteral("第几次测验");

inline const QString chooseDates = QStringLiteral("请选择日期");

}  // namespace xiaoxi::texts
