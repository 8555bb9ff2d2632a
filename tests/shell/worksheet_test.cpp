// The worksheet window (练习卷) on the real widgets; its PDF files read back by
// pdftotext and pdffonts, and every answer of the key checked by the evaluator.
// The print preview is read back the same way, printed to a PDF file.
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine_texts.h"
#include "engine/grade_presets.h"
#include "engine/worksheet.h"
#include "fake_settings.h"
#include "file_bytes.h"
#include "file_size_limit.h"
#include "modal_watch.h"
#include "recording_prompts.h"
#include "shell/worksheet_window.h"
#include "worksheet_check.h"

using namespace xiaoxi;
using testing::fileBytes;

using SettingsChange = std::function<void(testing::FakeSettings&)>;
// Registering the function type and the notebook vector lets QTest data columns hold them; without
// these declarations QFETCH could not pull either out of a data row.
Q_DECLARE_METATYPE(SettingsChange)
Q_DECLARE_METATYPE(std::vector<NotebookEntry>)

namespace {

// Each fixture's generator and replayed() both start from this one seed, so a replay draws the
// very sheets the window draws; changing it changes the expected sheets too.
constexpr std::uint32_t seed = 20240611;

// pdftotext writes what the PDF's character maps say: full-width signs as
// they are, and a few characters by a compatible form (口 as the radical ⼝).
// Both sides are compared in their compatible forms, which keeps every digit,
// sign and mark apart.
QString comparable(const QString& text) {
    // NFKC folds compatibility characters into their standard forms, so a question read back from
    // the PDF and the engine's own string compare equal only when both have passed through here.
    return text.normalized(QString::NormalizationForm_KC);
}

QString comparable(const std::string& text) {
    // The engine gives its questions and answers as std::string, read here as UTF-8 before
    // folding.
    return comparable(QString::fromStdString(text));
}

std::optional<QByteArray> runTool(const QString& tool, const QStringList& arguments) {
    // Returns nullopt when the tool is not on the PATH, when it does not finish within
    // waitForFinished's default timeout, or when it exits non-zero; only standard output is kept.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished() || process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// A worksheet as read back from its PDF file.
struct ReadSheet {
    // Each page counts once: as an answer page if its trimmed text begins with 答案, otherwise as a
    // question page.
    int questionPages = 0;
    int answerPages = 0;
    // The whole text of the first page, empty when the file yields no pages; the title, the name
    // line and the rounding note are looked for here.
    QString firstPage;
    QStringList questionPageTexts;
    // Keyed by item number, each value being the first run of non-space characters after "N."; a
    // later match of the same number overwrites the earlier one and is also listed in repeated.
    QMap<int, QString> questions;
    QMap<int, QString> answers;
    // Numbers found twice on the same kind of page.
    QList<int> repeated;
};

std::optional<ReadSheet> readSheet(const QString& pdf) {
    const auto text =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text) {
        return std::nullopt;
    }
    // The text is folded once here, so every captured question and answer is already in comparable
    // form.
    QStringList pages = comparable(QString::fromUtf8(*text)).split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        // Without this the empty piece after the last form feed would count as one more question
        // page.
        pages.removeLast();
    }
    ReadSheet sheet;
    sheet.firstPage = pages.value(0);
    // A number preceded by the page start or any whitespace (a newline included), then a dot,
    // whitespace and a token: in "12. 3+4= 13. 5×6=" it finds 12 → "3+4=" and 13 → "5×6=".
    static const QRegularExpression numbered(QStringLiteral("(?:^|\\s)(\\d+)\\.\\s+(\\S+)"));
    for (const QString& page : pages) {
        const bool answerPage = page.trimmed().startsWith(QStringLiteral("答案"));
        // The conditional picks which counter is incremented; the same test picks the map filled
        // below.
        ++(answerPage ? sheet.answerPages : sheet.questionPages);
        if (!answerPage) {
            sheet.questionPageTexts.append(page);
        }
        QMap<int, QString>& found = answerPage ? sheet.answers : sheet.questions;
        for (const auto& match : numbered.globalMatch(page)) {
            const int number = match.captured(1).toInt();
            // Checked before the insert, since insert replaces the value of an existing key.
            if (found.contains(number)) {
                sheet.repeated.append(number);
            }
            found.insert(number, match.captured(2));
        }
    }
    return sheet;
}

// Every font of the file embedded in it, and at least one font.
bool fontsEmbedded(const QString& pdf) {
    // A failure to run pdffonts counts as not embedded.
    const auto listing = runTool(QStringLiteral("pdffonts"), {pdf});
    if (!listing) {
        return false;
    }
    // Two heading lines; then per font: name, type (may hold spaces), encoding,
    // emb, sub, uni, object number and generation.
    const QStringList lines =
        QString::fromUtf8(*listing).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    constexpr int headingLines = 2;
    // Counting from the end works because only the type column may split into several fields; for
    // a line ending "yes no yes 12 0" the field at size − 5 is "yes".
    constexpr int embFromEnd = 5;
    // A listing with nothing below the two headings lists no font, which fails the "at least one
    // font" half.
    if (lines.size() <= headingLines) {
        return false;
    }
    for (const QString& line : lines.mid(headingLines)) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A line too short to hold the emb column fails just as a "no" there does.
        if (fields.size() < embFromEnd || fields.at(fields.size() - embFromEnd) != u"yes") {
            return false;
        }
    }
    return true;
}

// 1 to last in ascending order, empty for zero or less, matching what QMap::keys() returns for a
// sheet with no number missing or extra.
QList<int> numbersUpTo(int last) {
    QList<int> numbers;
    for (int number = 1; number <= last; ++number) {
        numbers.append(number);
    }
    return numbers;
}

NotebookEntry notebookEntry(const std::string& question, const std::string& answer) {
    NotebookEntry entry;
    entry.question = question;
    entry.expectedAnswer = answer;
    // A count of one is enough for the entry to stand as a notebook question in these tests.
    entry.wrongCount = 1;
    return entry;
}

const GradePreset& presetNamed(std::string_view name) {
    const std::vector<GradePreset>& presets = gradePresets();
    const auto found =
        std::find_if(presets.begin(), presets.end(),
                     [name](const GradePreset& preset) { return preset.name == name; });
    if (found == presets.end()) {
        // qFatal ends the whole test run rather than failing one test.
        qFatal("no preset %s", std::string(name).c_str());
    }
    return *found;
}

// The sheets the window's generator makes from the seed, one per count, in
// the order the window makes them.
std::vector<Worksheet> replayed(const testing::FakeSettings& settings,
                                std::initializer_list<int> counts) {
    // A fresh generator on each call, so {50, 50} gives the first sheet the window makes and then
    // the one after 换一批题; the tests rely on the window drawing sheets in this order.
    RandomGenerator replay(seed);
    std::vector<Worksheet> sheets;
    for (const int count : counts) {
        // Only the sheet part of makeWorksheet's result is kept.
        sheets.push_back(makeWorksheet(settings, replay, count).sheet);
    }
    return sheets;
}

QMap<int, QString> numberedQuestions(const Worksheet& sheet) {
    QMap<int, QString> questions;
    for (std::size_t i = 0; i < sheet.items.size(); ++i) {
        // Keys run 1 to n in item order and values are folded like the PDF text, so the map
        // compares directly with ReadSheet::questions.
        questions.insert(static_cast<int>(i) + 1, comparable(sheet.items[i].question));
    }
    return questions;
}

}  // namespace

// Each test builds its own Fixture, so no window, settings or generator carries over from one test
// to the next.
class WorksheetTest : public QObject {
    Q_OBJECT

private:
    // A window over its own settings (as changed before it opens), generator
    // and message seam; the PDF files go where the test says.
    struct Fixture {
        // Members are built in declaration order, so settings, random, prompts and folder exist
        // when window is made; changed() applies the row's change before the window reads the
        // settings.
        explicit Fixture(const SettingsChange& change = {},
                         std::vector<NotebookEntry> notebook = {})
            : window(nullptr, {changed(settings, change), random, std::move(notebook)}, prompts,
                     [this](QWidget*, const QString& caption, const QString& suggested,
                            const QString& filter) {
                         // Caption and filter joined by " | ", e.g. "保存为 PDF | PDF 文件 (*.pdf)" as
                         // keyboardSavesWithEnterAndClosesWithEscape expects.
                         dialogs.append(caption + QStringLiteral(" | ") + filter);
                         suggestedNames.append(QFileInfo(suggested).completeBaseName());
                         // An empty nextPath answers as a cancelled dialog, which
                         // cancelledOrUnwritableFile and the keyboard test use.
                         return nextPath;
                     }) {}

        static const testing::FakeSettings& changed(testing::FakeSettings& settings,
                                                    const SettingsChange& change) {
            // An empty change leaves the FakeSettings defaults; the same object is returned so the
            // call can sit inside the initialiser list.
            if (change) {
                change(settings);
            }
            return settings;
        }

        template <typename Control>
        Control* control(const char* name) const {
            // findChild searches all descendants by object name; a missing control stops the run
            // with qFatal.
            auto* found = window.findChild<Control*>(QString::fromUtf8(name));
            if (found == nullptr) {
                qFatal("no control %s", name);
            }
            return found;
        }

        void click(const char* button) const {
            QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
        }

        // Saves through 保存为 PDF… into the given file of the test's folder.
        QString save(const QString& name) {
            // The path is returned even when no file was written, so callers check the prompts or
            // the file themselves.
            nextPath = folder.filePath(name);
            click("按钮保存PDF");
            return nextPath;
        }

        // Opens 打印预览… and prints what it shows into the given file of the
        // test's folder; how many pages it showed, or -1 when none opened.
        int printPreview(const QString& name) {
            const QString pdf = folder.filePath(name);
            // Stays -1 unless the watch sees a dialog open during the click below.
            int pages = -1;
            const testing::ModalWatch watch([&](QWidget* opened) {
                auto* dialog = qobject_cast<QPrintPreviewDialog*>(opened);
                auto* preview = opened->findChild<QPrintPreviewWidget*>();
                QVERIFY(dialog && preview);
                pages = preview->pageCount();
                // An output file name ending in .pdf makes QPrinter write a PDF file, so the
                // printout can be read back like a saved sheet.
                dialog->printer()->setOutputFileName(pdf);
                preview->print();
            });
            click("按钮打印预览");
            return pages;
        }

        testing::FakeSettings settings;
        RandomGenerator random{seed};
        testing::RecordingPrompts prompts;
        QTemporaryDir folder;
        QString nextPath;
        QStringList suggestedNames;
        // The caption and filter of every save dialog asked for.
        QStringList dialogs;
        WorksheetWindow window;
    };

private slots:
    // Runs after every test function and data row, so a window left open fails the test that left
    // it.
    void cleanup() { testing::checkNoWindowLeftOpen(); }

    void opensWithItsDefaults() {
        Fixture f;
        QCOMPARE(f.window.windowTitle(), QStringLiteral("练习卷"));
        // Count defaults to 50 within 20 to 200, and columns to 3 within 2 to 4.
        auto* count = f.control<QSpinBox>("编辑框题数");
        QCOMPARE(count->value(), 50);
        QCOMPARE(count->minimum(), 20);
        QCOMPARE(count->maximum(), 200);
        auto* columns = f.control<QSpinBox>("编辑框列数");
        QCOMPARE(columns->value(), 3);
        QCOMPARE(columns->minimum(), 2);
        QCOMPARE(columns->maximum(), 4);
        QCOMPARE(f.control<QLineEdit>("编辑框标题")->text(), QStringLiteral("口算练习"));
        QVERIFY(f.control<QCheckBox>("选择框答案页")->isChecked());
        QVERIFY(f.control<QRadioButton>("单选框按设置")->isChecked());
        QVERIFY(!f.control<QRadioButton>("单选框错题本")->isChecked());
        const std::pair<const char*, QString> buttons[] = {
            {"按钮保存PDF", QStringLiteral("保存为 PDF…")},
            {"按钮打印预览", QStringLiteral("打印预览…")},
            {"按钮换一批题", QStringLiteral("换一批题")},
            {"按钮关闭", QStringLiteral("关闭")},
        };
        for (const auto& [name, text] : buttons) {
            QCOMPARE(f.control<QPushButton>(name)->text(), text);
            QVERIFY(f.control<QPushButton>(name)->isEnabled());
        }
        // Automation finds every control by its design name.
        for (QWidget* control : f.window.findChildren<QWidget*>()) {
            // Unnamed widgets and Qt's internal children, whose names start with qt_, are skipped.
            if (!control->objectName().isEmpty() && !control->objectName().startsWith(u"qt_")) {
                QCOMPARE(control->accessibleDescription(), control->objectName());
            }
        }
        // Controls without text of their own are named in words.
        QCOMPARE(count->accessibleName(), QStringLiteral("题数"));
        QCOMPARE(columns->accessibleName(), QStringLiteral("每行题数"));
        QCOMPARE(f.control<QLineEdit>("编辑框标题")->accessibleName(), QStringLiteral("标题"));
    }

    void keyboardSavesWithEnterAndClosesWithEscape() {
        Fixture f;
        f.window.show();
        // Key clicks need the window shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // An empty answer makes the dialog return as cancelled, so only the dialog request is
        // checked.
        f.nextPath.clear();
        auto* title = f.control<QLineEdit>("编辑框标题");
        title->setFocus();
        // Chinese is typed through an input method, which the test cannot drive.
        title->setText(QStringLiteral("第三单元"));
        // Return in the title box saves: the dialog is asked for once, suggesting the typed title
        // as the file name.
        QTest::keyClick(title, Qt::Key_Return);
        QCOMPARE(f.suggestedNames, QStringList{QStringLiteral("第三单元")});
        QCOMPARE(f.dialogs, QStringList{QStringLiteral("保存为 PDF | PDF 文件 (*.pdf)")});
        QVERIFY(f.window.isVisible());
        QTest::keyClick(&f.window, Qt::Key_Escape);
        QVERIFY(!f.window.isVisible());
    }

    void pdfHoldsTheQuestionsAndTheEvaluatorsAnswers_data() {
        QTest::addColumn<SettingsChange>("change");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        // A usual sheet of 50 questions in 3 or 4 columns is one page, and its key another.
        QTest::addColumn<bool>("onePage");
        // Columns are change, count, columns and onePage, in that order.
        QTest::newRow("the usual settings") << SettingsChange() << 50 << 3 << true;
        QTest::newRow("division kept to 3 decimals, 2 columns")
            << SettingsChange([](testing::FakeSettings& s) {
                   s.only(1, 3);
                   s.range(1, "1", "500");
                   s.decimals = "3";
               })
            << 50 << 2 << false;
        QTest::newRow("mixed with brackets and negatives, 4 columns")
            << SettingsChange([](testing::FakeSettings& s) {
                   s.on.insert(Switch::MixedMode);
                   s.percent = 100;
                   s.range(2, "-20", "20");
               })
            << 50 << 4 << true;
        QTest::newRow("fill in the blank") << SettingsChange([](testing::FakeSettings& s) {
            s.on.insert(Switch::MixedMode);
            s.on.insert(Switch::FillInBlank);
        }) << 50 << 3 << true;
        QTest::newRow("200 questions over several pages") << SettingsChange() << 200 << 2 << false;
    }

    void pdfHoldsTheQuestionsAndTheEvaluatorsAnswers() {
        QFETCH(SettingsChange, change);
        QFETCH(int, count);
        QFETCH(int, columns);
        QFETCH(bool, onePage);
        Fixture f(change);
        f.control<QSpinBox>("编辑框题数")->setValue(count);
        f.control<QSpinBox>("编辑框列数")->setValue(columns);
        // The same engine, settings and seed make the questions the window
        // makes, once, when they are first used.
        const Worksheet expected = replayed(f.settings, {count}).back();
        QCOMPARE(expected.items.size(), std::size_t(count));

        const QString pdf = f.save(QStringLiteral("sheet.pdf"));
        QCOMPARE(f.prompts.shown, QStringList());
        QVERIFY(fontsEmbedded(pdf));
        const std::optional<ReadSheet> sheet = readSheet(pdf);
        QVERIFY(sheet);
        // An empty list shows no number was found twice on the same kind of page.
        QCOMPARE(sheet->repeated, QList<int>());
        QVERIFY(sheet->firstPage.contains(comparable(QStringLiteral("口算练习"))));
        QVERIFY(sheet->firstPage.contains(
            comparable(QStringLiteral("姓名：＿＿＿ 日期：＿＿＿ 用时：＿＿＿ 得分：＿＿＿"))));
        if (onePage) {
            QCOMPARE(sheet->questionPages, 1);
            QCOMPARE(sheet->answerPages, 1);
        } else {
            QVERIFY(sheet->questionPages > 1);
            QVERIFY(sheet->answerPages >= 1);
        }
        // A loose page still says whose it is.
        for (const QString& page : sheet->questionPageTexts.mid(1)) {
            QVERIFY2(page.simplified().startsWith(
                         comparable(QStringLiteral("口算练习　姓名：＿＿＿")).simplified()),
                     qPrintable(page.left(80)));
        }
        QCOMPARE(sheet->questions.keys(), numbersUpTo(count));
        QCOMPARE(sheet->answers.keys(), numbersUpTo(count));

        const int decimals = std::stoi(f.settings.decimals);
        bool anyBlank = false;
        for (int number = 1; number <= count; ++number) {
            const QString question = sheet->questions.value(number);
            QCOMPARE(question,
                     comparable(expected.items[static_cast<std::size_t>(number - 1)].question));
            // A full-width ？ folds to ? under NFKC, so either form counts as a blank.
            anyBlank = anyBlank || question.contains(QLatin1Char('?'));
            const std::string mismatch = testing::answerMismatch(
                question.toStdString(), sheet->answers.value(number).toStdString(), decimals);
            // answerMismatch returns an empty string when the answer agrees with the question at
            // this many decimals; otherwise its text is shown with the item number.
            QVERIFY2(mismatch.empty(), (std::to_string(number) + ": " + mismatch).c_str());
        }
        // Blanks appear exactly when FillInBlank is on: the row without it must show none.
        QCOMPARE(anyBlank, f.settings.isOn(Switch::FillInBlank));
    }

    // The questions are made once: the saved file, a second save, the preview
    // and the printout hold the same ones, whatever the title, columns or
    // answer page; only 换一批题 (or another count or source) makes others.
    void theSheetIsKeptUntilNewQuestionsAreAskedFor() {
        Fixture f;
        // The second replayed sheet is the one 换一批题 should produce later.
        const std::vector<Worksheet> sheets = replayed(f.settings, {50, 50});
        const std::optional<ReadSheet> first = readSheet(f.save(QStringLiteral("first.pdf")));
        QVERIFY(first);
        QCOMPARE(first->questions, numberedQuestions(sheets[0]));

        const std::optional<ReadSheet> again = readSheet(f.save(QStringLiteral("again.pdf")));
        QVERIFY(again);
        QCOMPARE(again->questions, first->questions);
        QCOMPARE(again->answers, first->answers);

        const int previewPages = f.printPreview(QStringLiteral("preview.pdf"));
        const std::optional<ReadSheet> previewed =
            readSheet(f.folder.filePath(QStringLiteral("preview.pdf")));
        QVERIFY(previewed);
        // The preview shows the same number of pages as the saved file holds.
        QCOMPARE(previewPages, first->questionPages + first->answerPages);
        QCOMPARE(previewed->questions, first->questions);
        QCOMPARE(previewed->answers, first->answers);

        f.control<QLineEdit>("编辑框标题")->setText(QStringLiteral("第二单元"));
        f.control<QSpinBox>("编辑框列数")->setValue(2);
        // Title, columns and the answer page change only the layout, not the questions kept.
        f.control<QCheckBox>("选择框答案页")->setChecked(false);
        const std::optional<ReadSheet> laidOut = readSheet(f.save(QStringLiteral("layout.pdf")));
        QVERIFY(laidOut);
        QVERIFY(laidOut->firstPage.contains(comparable(QStringLiteral("第二单元"))));
        QCOMPARE(laidOut->questions, first->questions);
        // With the answer page off, no page begins with 答案.
        QCOMPARE(laidOut->answerPages, 0);

        f.control<QCheckBox>("选择框答案页")->setChecked(true);
        // The answer page is turned back on first so the renewed answers can be checked.
        f.click("按钮换一批题");
        const std::optional<ReadSheet> renewed = readSheet(f.save(QStringLiteral("renewed.pdf")));
        QVERIFY(renewed);
        QVERIFY(renewed->questions != first->questions);
        QCOMPARE(renewed->questions, numberedQuestions(sheets[1]));
        for (int number = 1; number <= 50; ++number) {
            QCOMPARE(renewed->answers.value(number),
                     comparable(sheets[1].items[static_cast<std::size_t>(number - 1)].answer));
        }
        QCOMPARE(f.printPreview(QStringLiteral("renewed preview.pdf")),
                 renewed->questionPages + renewed->answerPages);
        const std::optional<ReadSheet> renewedPreview =
            readSheet(f.folder.filePath(QStringLiteral("renewed preview.pdf")));
        QVERIFY(renewedPreview);
        QCOMPARE(renewedPreview->questions, renewed->questions);
        QCOMPARE(renewedPreview->answers, renewed->answers);
        QVERIFY(f.prompts.shown.isEmpty());
    }

    // Choosing the notebook and then the settings again makes a new sheet from them.
    void anotherSourceMakesTheSheetAfresh() {
        // One notebook entry, so the notebook sheet has a single question.
        Fixture f({}, {notebookEntry("7×8", "56")});
        const std::vector<Worksheet> sheets = replayed(f.settings, {50, 50});
        auto* newQuestions = f.control<QPushButton>("按钮换一批题");
        const std::optional<ReadSheet> first = readSheet(f.save(QStringLiteral("first.pdf")));
        QVERIFY(first);
        QCOMPARE(first->questions, numberedQuestions(sheets[0]));
        QTest::mouseClick(f.control<QRadioButton>("单选框错题本"), Qt::LeftButton);
        // Under the notebook source 换一批题 is disabled.
        QVERIFY(!newQuestions->isEnabled());
        const std::optional<ReadSheet> notebook = readSheet(f.save(QStringLiteral("notebook.pdf")));
        QVERIFY(notebook);
        // The notebook keeps "7×8"; the sheet prints it with the full-width equals sign.
        QCOMPARE(notebook->questions,
                 (QMap<int, QString>{{1, comparable(QStringLiteral("7×8＝"))}}));

        QTest::mouseClick(f.control<QRadioButton>("单选框按设置"), Qt::LeftButton);
        QVERIFY(newQuestions->isEnabled());
        const std::optional<ReadSheet> settings = readSheet(f.save(QStringLiteral("settings.pdf")));
        QVERIFY(settings);
        // Going back to the settings draws the second replayed sheet, not the first again.
        QCOMPARE(settings->questions, numberedQuestions(sheets[1]));
    }

    // Settings that give fewer questions than asked for, none twice, make a
    // sheet of those, and say so once.
    void usedUpSettingsMakeTheQuestionsThereAre() {
        Fixture f([](testing::FakeSettings& s) {
            s.only(1, 0);
            s.range(1, "1", "2");
            s.range(2, "1", "2");
            s.rules.noRepeats = true;
        });
        // The expected set below holds the only four questions these ranges allow, so the sheet of
        // 50 falls short.
        const QStringList told{
            QStringLiteral("这些设置下只能出 4 道不重复的题，练习卷上就是这 4 道。")};
        const std::optional<ReadSheet> sheet = readSheet(f.save(QStringLiteral("four.pdf")));
        QCOMPARE(f.prompts.shown, told);
        QVERIFY(sheet);
        QCOMPARE(sheet->questions.keys(), numbersUpTo(4));
        // QSet compares the four questions regardless of their order.
        QCOMPARE(QSet<QString>(sheet->questions.begin(), sheet->questions.end()),
                 (QSet<QString>{QStringLiteral("1+1="), QStringLiteral("1+2="),
                                QStringLiteral("2+1="), QStringLiteral("2+2=")}));
        QCOMPARE(sheet->answers.keys(), numbersUpTo(4));

        // Told once: not again for the same sheet, nor for another as short.
        f.save(QStringLiteral("again.pdf"));
        // Two pages: the four questions on one and their key on the other.
        QCOMPARE(f.printPreview(QStringLiteral("preview.pdf")), 2);
        f.click("按钮换一批题");
        f.control<QSpinBox>("编辑框题数")->setValue(100);
        f.save(QStringLiteral("hundred.pdf"));
        // Still the one message, after the repeat save, the preview, a new batch and a count of
        // 100.
        QCOMPARE(f.prompts.shown, told);
    }

    // A grade preset turns 不出重复的题 on; its longest sheet is every
    // question it has.
    void presetSheetLongerThanItsQuestions() {
        Fixture f([](testing::FakeSettings& s) { s.apply(presetNamed("10以内加减法")); });
        f.control<QSpinBox>("编辑框题数")->setValue(200);
        const std::optional<ReadSheet> sheet = readSheet(f.save(QStringLiteral("preset.pdf")));
        QVERIFY(sheet);
        const auto made = static_cast<int>(sheet->questions.size());
        // More than the count's minimum of 20 yet fewer than the 200 asked for.
        QVERIFY(made > 20 && made < 200);
        QCOMPARE(sheet->questions.keys(), numbersUpTo(made));
        // As many distinct questions as numbers, so none repeats.
        QCOMPARE(QSet<QString>(sheet->questions.begin(), sheet->questions.end()).size(), made);
        QCOMPARE(
            f.prompts.shown,
            QStringList{QStringLiteral("这些设置下只能出 %1 道不重复的题，练习卷上就是这 %1 道。")
                            .arg(made)});
    }

    // Under the name line the sheet says how answers that are not exact are
    // rounded; a sheet whose answers are all exact says nothing.
    void roundingNoteUnderTheNameLine_data() {
        QTest::addColumn<SettingsChange>("change");
        QTest::addColumn<std::vector<NotebookEntry>>("notebook");
        QTest::addColumn<QString>("note");
        QTest::newRow("division kept to 3 decimals")
            << SettingsChange([](testing::FakeSettings& s) {
                   s.only(1, 3);
                   s.decimals = "3";
               })
            << std::vector<NotebookEntry>()
            << QStringLiteral("得数的小数超过 3 位的，四舍五入保留 3 位小数");
        QTest::newRow("division to whole numbers") << SettingsChange([](testing::FakeSettings& s) {
            s.only(1, 3);
            s.decimals = "0";
        }) << std::vector<NotebookEntry>() << QStringLiteral("得数不是整数的，四舍五入到整数");
        QTest::newRow("sums rounded to hundreds") << SettingsChange([](testing::FakeSettings& s) {
            s.only(1, 0);
            s.decimals = "-2";
        }) << std::vector<NotebookEntry>() << QStringLiteral("得数四舍五入到 100 的倍数");
        QTest::newRow("sums and products of whole numbers")
            << SettingsChange([](testing::FakeSettings& s) {
                   s.operators[0][1] = false;
                   s.operators[0][3] = false;
               })
            << std::vector<NotebookEntry>() << QString();
        QTest::newRow("the times table read backwards")
            << SettingsChange([](testing::FakeSettings& s) { s.apply(presetNamed("表内除法")); })
            << std::vector<NotebookEntry>() << QString();
        QTest::newRow("notebook with decimals")
            << SettingsChange()
            << std::vector<NotebookEntry>{notebookEntry("7×8", "56"), notebookEntry("1÷3", "0.33"),
                                          notebookEntry("2÷3", "0.667")}
            << QStringLiteral("得数的小数超过 3 位的，四舍五入保留 3 位小数");
        QTest::newRow("notebook of whole answers")
            << SettingsChange()
            << std::vector<NotebookEntry>{notebookEntry("7×8", "56"), notebookEntry("9÷3", "3")}
            << QString();
    }

    void roundingNoteUnderTheNameLine() {
        QFETCH(SettingsChange, change);
        QFETCH(std::vector<NotebookEntry>, notebook);
        QFETCH(QString, note);
        const bool fromNotebook = !notebook.empty();
        Fixture f(change, std::move(notebook));
        if (fromNotebook) {
            QTest::mouseClick(f.control<QRadioButton>("单选框错题本"), Qt::LeftButton);
        }
        const std::optional<ReadSheet> sheet = readSheet(f.save(QStringLiteral("note.pdf")));
        QVERIFY(sheet);
        QCOMPARE(f.prompts.shown, QStringList());
        const QStringList lines = sheet->firstPage.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        qsizetype nameLine = -1;
        // The loop stops at the first line holding the name prompt.
        for (qsizetype i = 0; i < lines.size() && nameLine < 0; ++i) {
            nameLine = lines[i].contains(comparable(QStringLiteral("姓名："))) ? i : -1;
        }
        // The name line must exist and must have a line under it.
        QVERIFY(nameLine >= 0 && nameLine + 1 < lines.size());
        const QString underName = lines[nameLine + 1].trimmed();
        if (note.isEmpty()) {
            QVERIFY2(!sheet->firstPage.contains(comparable(QStringLiteral("四舍五入"))),
                     qPrintable(underName));
            // Without a note, the line under the name line is the first row of questions,
            // beginning "1.".
            QVERIFY2(underName.startsWith(QStringLiteral("1.")), qPrintable(underName));
        } else {
            QCOMPARE(underName, comparable(note));
        }
        // The note is the first page's alone.
        for (const QString& page : sheet->questionPageTexts.mid(1)) {
            QVERIFY(!page.contains(comparable(QStringLiteral("四舍五入"))));
        }
    }

    void withoutTheAnswerPageNoAnswersArePrinted() {
        Fixture f;
        f.control<QCheckBox>("选择框答案页")->setChecked(false);
        const std::optional<ReadSheet> sheet = readSheet(f.save(QStringLiteral("plain.pdf")));
        QVERIFY(sheet);
        QCOMPARE(sheet->questions.keys(), numbersUpTo(50));
        QCOMPARE(sheet->answerPages, 0);
        QVERIFY(sheet->answers.isEmpty());
    }

    void badSettingsTellWhyAndMakeNoFile_data() {
        QTest::addColumn<SettingsChange>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("maximum below minimum")
            << SettingsChange([](testing::FakeSettings& s) { s.range(1, "9", "1"); })
            << QString::fromUtf8(engine_texts::maximumBelowMinimum);
        QTest::newRow("no operator") << SettingsChange([](testing::FakeSettings& s) {
            for (bool& on : s.operators[0]) {
                on = false;
            }
        }) << QString::fromUtf8(engine_texts::noOperatorChosen);
        QTest::newRow("no question possible") << SettingsChange([](testing::FakeSettings& s) {
            s.only(1, 3);
            s.range(1, "2", "2");
            s.range(2, "3", "3");
            s.on.insert(Switch::IntegerOnly);
        }) << QString::fromUtf8(engine_texts::noQuestionPossible);
    }

    void badSettingsTellWhyAndMakeNoFile() {
        QFETCH(SettingsChange, change);
        QFETCH(QString, message);
        Fixture f(change);
        const QString pdf = f.save(QStringLiteral("never.pdf"));
        QCOMPARE(f.prompts.shown, QStringList{message});
        // The dialog was never asked for, since bad settings stop before it.
        QVERIFY(f.suggestedNames.isEmpty());
        QVERIFY(!QFile::exists(pdf));

        f.prompts.shown.clear();
        // -1 shows that no preview dialog opened.
        QCOMPARE(f.printPreview(QStringLiteral("never preview.pdf")), -1);
        QCOMPARE(f.prompts.shown, QStringList{message});

        f.prompts.shown.clear();
        f.click("按钮换一批题");
        QCOMPARE(f.prompts.shown, QStringList{message});
    }

    void cancelledOrUnwritableFile() {
        Fixture f;
        f.nextPath.clear();
        f.click("按钮保存PDF");
        // The suggested name is the default title, and a cancelled save writes nothing and shows
        // no message.
        QCOMPARE(f.suggestedNames, QStringList{QStringLiteral("口算练习")});
        QVERIFY(f.prompts.shown.isEmpty());
        QVERIFY(f.folder.isValid() && QDir(f.folder.path()).isEmpty());

        // The folder does not exist, so the write fails and the message names the full path.
        const QString unwritable = f.save(QStringLiteral("missing folder/sheet.pdf"));
        QCOMPARE(f.prompts.shown,
                 QStringList{QStringLiteral("练习卷没有保存，无法写入文件：\n") + unwritable});
    }

    // A write that fails half-way (here a full disk) leaves the file that was
    // there as it was, and no part of the new one beside it.
    void aFailedWriteKeepsTheOldFile() {
        Fixture f;
        const QString path = f.folder.filePath(QStringLiteral("sheet.pdf"));
        const QByteArray old("the sheet saved last week");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), old.size());
        }
        {
            // Scoped so the limit ends before the retry below; while it lives the save's write
            // fails, as the test's comment calls it, a full disk.
            const testing::FileSizeLimit fullDisk(4096);
            f.save(QStringLiteral("sheet.pdf"));
        }
        QCOMPARE(f.prompts.shown,
                 QStringList{QStringLiteral("练习卷没有保存，无法写入文件：\n") + path});
        QCOMPARE(fileBytes(path), old);
        // Listing hidden files as well shows no leftover file from the failed write.
        QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("sheet.pdf")});

        // With room again the same sheet replaces it whole.
        f.prompts.shown.clear();
        const std::optional<ReadSheet> sheet = readSheet(f.save(QStringLiteral("sheet.pdf")));
        QVERIFY(f.prompts.shown.isEmpty());
        QVERIFY(sheet);
        QCOMPARE(sheet->questions, numberedQuestions(replayed(f.settings, {50}).front()));
    }

    void notebookChoiceNeedsEntries() {
        Fixture empty;
        auto* unavailable = empty.control<QRadioButton>("单选框错题本");
        QVERIFY(!unavailable->isEnabled());
        // The disabled choice explains itself through its tooltip, which goes empty once entries
        // exist.
        QCOMPARE(unavailable->toolTip(), QStringLiteral("错题本里没有题目"));
        Fixture filled({}, {notebookEntry("7×8", "56")});
        QVERIFY(filled.control<QRadioButton>("单选框错题本")->isEnabled());
        QVERIFY(filled.control<QRadioButton>("单选框错题本")->toolTip().isEmpty());
    }

    // The notebook's order is kept: the longest wrong come first, and only as
    // many as asked for.
    void notebookQuestionsAreTakenInOrder_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("printed");
        QTest::newRow("more entries than asked") << 25 << 20;
        QTest::newRow("fewer entries than asked") << 3 << 3;
    }

    void notebookQuestionsAreTakenInOrder() {
        QFETCH(int, entries);
        QFETCH(int, printed);
        std::vector<NotebookEntry> notebook;
        for (int i = 0; i < entries; ++i) {
            // Blanks as the notebook keeps them, with the equals sign and value.
            notebook.push_back(
                i % 3 == 2 ? notebookEntry("？×3＝" + std::to_string(3 * i), std::to_string(i))
                           : notebookEntry(std::to_string(i) + "＋11", std::to_string(i + 11)));
        }
        // Settings no run could use do not matter for the notebook's questions.
        Fixture f([](testing::FakeSettings& s) { s.range(1, "9", "1"); }, notebook);
        f.control<QSpinBox>("编辑框题数")->setValue(20);
        QTest::mouseClick(f.control<QRadioButton>("单选框错题本"), Qt::LeftButton);
        QVERIFY(f.control<QRadioButton>("单选框错题本")->isChecked());
        const std::optional<ReadSheet> sheet = readSheet(f.save(QStringLiteral("notebook.pdf")));
        QVERIFY(f.prompts.shown.isEmpty());
        QVERIFY(sheet);
        QCOMPARE(sheet->questions.keys(), numbersUpTo(printed));
        QCOMPARE(sheet->answers.keys(), numbersUpTo(printed));
        for (int number = 1; number <= printed; ++number) {
            const NotebookEntry& entry = notebook[static_cast<std::size_t>(number - 1)];
            // Each entry is compared in the form printedQuestion gives it, folded like the PDF
            // text.
            QCOMPARE(sheet->questions.value(number), comparable(printedQuestion(entry.question)));
            QCOMPARE(sheet->answers.value(number), comparable(entry.expectedAnswer));
        }
    }

    // The preview paints the pages the PDF file holds.
    void printPreviewShowsThePagesOfThePdf() {
        Fixture f;
        f.control<QSpinBox>("编辑框题数")->setValue(200);
        const std::optional<ReadSheet> sheet = readSheet(f.save(QStringLiteral("pages.pdf")));
        QVERIFY(sheet);
        // 200 questions span several pages, so the count check covers more than a single page.
        QCOMPARE(f.printPreview(QStringLiteral("preview.pdf")),
                 sheet->questionPages + sheet->answerPages);
        QVERIFY(f.prompts.shown.isEmpty());
    }
};

// QTEST_MAIN creates the application object and runs every private slot in order.
QTEST_MAIN(WorksheetTest)
#include "worksheet_test.moc"
