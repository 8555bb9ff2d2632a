// The worksheet window (练习卷) on the real widgets; its PDF files read back by
// pdftotext and pdffonts, and every answer of the key checked by the evaluator.
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

#include "engine/engine_texts.h"
#include "engine/worksheet.h"
#include "fake_settings.h"
#include "modal_watch.h"
#include "recording_prompts.h"
#include "shell/worksheet_window.h"
#include "worksheet_check.h"

using namespace xiaoxi;

using SettingsChange = std::function<void(testing::FakeSettings&)>;
Q_DECLARE_METATYPE(SettingsChange)

namespace {

constexpr std::uint32_t seed = 20240611;

// pdftotext writes what the PDF's character maps say: full-width signs as
// they are, and a few characters by a compatible form (口 as the radical ⼝).
// Both sides are compared in their compatible forms, which keeps every digit,
// sign and mark apart.
QString comparable(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC);
}

QString comparable(const std::string& text) {
    return comparable(QString::fromStdString(text));
}

std::optional<QByteArray> runTool(const QString& tool, const QStringList& arguments) {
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
    int questionPages = 0;
    int answerPages = 0;
    QString firstPage;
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
    QStringList pages = comparable(QString::fromUtf8(*text)).split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    ReadSheet sheet;
    sheet.firstPage = pages.value(0);
    static const QRegularExpression numbered(QStringLiteral("(?:^|\\s)(\\d+)\\.\\s+(\\S+)"));
    for (const QString& page : pages) {
        const bool answerPage = page.trimmed().startsWith(QStringLiteral("答案"));
        ++(answerPage ? sheet.answerPages : sheet.questionPages);
        QMap<int, QString>& found = answerPage ? sheet.answers : sheet.questions;
        for (const auto& match : numbered.globalMatch(page)) {
            const int number = match.captured(1).toInt();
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
    const auto listing = runTool(QStringLiteral("pdffonts"), {pdf});
    if (!listing) {
        return false;
    }
    // Two heading lines; then per font: name, type (may hold spaces), encoding,
    // emb, sub, uni, object number and generation.
    const QStringList lines =
        QString::fromUtf8(*listing).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    constexpr int headingLines = 2;
    constexpr int embFromEnd = 5;
    if (lines.size() <= headingLines) {
        return false;
    }
    for (const QString& line : lines.mid(headingLines)) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < embFromEnd || fields.at(fields.size() - embFromEnd) != u"yes") {
            return false;
        }
    }
    return true;
}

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
    entry.wrongCount = 1;
    return entry;
}

}  // namespace

class WorksheetTest : public QObject {
    Q_OBJECT

private:
    // A window over its own settings, generator and message seam; the PDF
    // files go where the test says.
    struct Fixture {
        explicit Fixture(std::vector<NotebookEntry> notebook = {})
            : window(nullptr, {settings, random, std::move(notebook)}, prompts,
                     [this](QWidget*, const QString& caption, const QString& suggested,
                            const QString& filter) {
                         dialogs.append(caption + QStringLiteral(" | ") + filter);
                         suggestedNames.append(QFileInfo(suggested).completeBaseName());
                         return nextPath;
                     }) {}

        template <typename Control>
        Control* control(const char* name) const {
            auto* found = window.findChild<Control*>(QString::fromLatin1(name));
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
            nextPath = folder.filePath(name);
            click("savePdfButton");
            return nextPath;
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
    void cleanup() { testing::checkNoWindowLeftOpen(); }

    void opensWithItsDefaults() {
        Fixture f;
        QCOMPARE(f.window.windowTitle(), QStringLiteral("练习卷"));
        auto* count = f.control<QSpinBox>("questionCountBox");
        QCOMPARE(count->value(), 50);
        QCOMPARE(count->minimum(), 20);
        QCOMPARE(count->maximum(), 200);
        auto* columns = f.control<QSpinBox>("columnCountBox");
        QCOMPARE(columns->value(), 3);
        QCOMPARE(columns->minimum(), 2);
        QCOMPARE(columns->maximum(), 4);
        QCOMPARE(f.control<QLineEdit>("titleBox")->text(), QStringLiteral("口算练习"));
        QVERIFY(f.control<QCheckBox>("answerPagesCheck")->isChecked());
        QVERIFY(f.control<QRadioButton>("fromSettingsRadio")->isChecked());
        QCOMPARE(f.control<QPushButton>("savePdfButton")->text(), QStringLiteral("保存为 PDF…"));
        QCOMPARE(f.control<QPushButton>("printPreviewButton")->text(), QStringLiteral("打印预览…"));
        QCOMPARE(f.control<QPushButton>("closeButton")->text(), QStringLiteral("关闭"));
        // Controls without text of their own are named in words.
        QCOMPARE(count->accessibleName(), QStringLiteral("题数"));
        QCOMPARE(columns->accessibleName(), QStringLiteral("每行题数"));
        QCOMPARE(f.control<QLineEdit>("titleBox")->accessibleName(), QStringLiteral("标题"));
    }

    void keyboardSavesWithEnterAndClosesWithEscape() {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.nextPath.clear();
        auto* title = f.control<QLineEdit>("titleBox");
        title->setFocus();
        // Chinese is typed through an input method, which the test cannot drive.
        title->setText(QStringLiteral("第三单元"));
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
        Fixture f;
        if (change) {
            change(f.settings);
        }
        f.control<QSpinBox>("questionCountBox")->setValue(count);
        f.control<QSpinBox>("columnCountBox")->setValue(columns);
        // The same engine, settings and seed make the questions the window makes.
        RandomGenerator replay(seed);
        const WorksheetMaking expected = makeWorksheetItems(f.settings, replay, count);
        QCOMPARE(expected.items.size(), std::size_t(count));

        const QString pdf = f.save(QStringLiteral("sheet.pdf"));
        QCOMPARE(f.prompts.shown, QStringList());
        QVERIFY(fontsEmbedded(pdf));
        const std::optional<ReadSheet> sheet = readSheet(pdf);
        QVERIFY(sheet);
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
        QCOMPARE(sheet->questions.keys(), numbersUpTo(count));
        QCOMPARE(sheet->answers.keys(), numbersUpTo(count));

        const int decimals = std::stoi(f.settings.decimals);
        bool anyBlank = false;
        for (int number = 1; number <= count; ++number) {
            const QString question = sheet->questions.value(number);
            QCOMPARE(question,
                     comparable(expected.items[static_cast<std::size_t>(number - 1)].question));
            anyBlank = anyBlank || question.contains(QLatin1Char('?'));
            const std::string mismatch = testing::answerMismatch(
                question.toStdString(), sheet->answers.value(number).toStdString(), decimals);
            QVERIFY2(mismatch.empty(), (std::to_string(number) + ": " + mismatch).c_str());
        }
        QCOMPARE(anyBlank, f.settings.isOn(Switch::FillInBlank));
    }

    void withoutTheAnswerPageNoAnswersArePrinted() {
        Fixture f;
        f.control<QCheckBox>("answerPagesCheck")->setChecked(false);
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
        Fixture f;
        change(f.settings);
        const QString pdf = f.save(QStringLiteral("never.pdf"));
        QCOMPARE(f.prompts.shown, QStringList{message});
        QVERIFY(f.suggestedNames.isEmpty());
        QVERIFY(!QFile::exists(pdf));

        f.prompts.shown.clear();
        const testing::ModalWatch watch;
        f.click("printPreviewButton");
        QCOMPARE(f.prompts.shown, QStringList{message});
        QCOMPARE(watch.opened(), 0);
    }

    void cancelledOrUnwritableFile() {
        Fixture f;
        f.nextPath.clear();
        f.click("savePdfButton");
        QCOMPARE(f.suggestedNames, QStringList{QStringLiteral("口算练习")});
        QVERIFY(f.prompts.shown.isEmpty());
        QVERIFY(f.folder.isValid() && QDir(f.folder.path()).isEmpty());

        const QString unwritable = f.save(QStringLiteral("missing folder/sheet.pdf"));
        QCOMPARE(f.prompts.shown,
                 QStringList{QStringLiteral("练习卷没有保存，无法写入文件：\n") + unwritable});
    }

    void notebookChoiceNeedsEntries() {
        Fixture empty;
        QVERIFY(!empty.control<QRadioButton>("fromNotebookRadio")->isEnabled());
        Fixture filled({notebookEntry("7×8", "56")});
        QVERIFY(filled.control<QRadioButton>("fromNotebookRadio")->isEnabled());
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
        Fixture f(notebook);
        // Settings no run could use do not matter for the notebook's questions.
        f.settings.range(1, "9", "1");
        f.control<QSpinBox>("questionCountBox")->setValue(20);
        QTest::mouseClick(f.control<QRadioButton>("fromNotebookRadio"), Qt::LeftButton);
        QVERIFY(f.control<QRadioButton>("fromNotebookRadio")->isChecked());
        const std::optional<ReadSheet> sheet = readSheet(f.save(QStringLiteral("notebook.pdf")));
        QVERIFY(f.prompts.shown.isEmpty());
        QVERIFY(sheet);
        QCOMPARE(sheet->questions.keys(), numbersUpTo(printed));
        QCOMPARE(sheet->answers.keys(), numbersUpTo(printed));
        for (int number = 1; number <= printed; ++number) {
            const NotebookEntry& entry = notebook[static_cast<std::size_t>(number - 1)];
            QCOMPARE(sheet->questions.value(number), comparable(printedQuestion(entry.question)));
            QCOMPARE(sheet->answers.value(number), comparable(entry.expectedAnswer));
        }
    }

    // The preview paints the pages the PDF file holds.
    void printPreviewShowsThePagesOfThePdf() {
        Fixture f;
        f.control<QSpinBox>("questionCountBox")->setValue(200);
        const std::optional<ReadSheet> sheet = readSheet(f.save(QStringLiteral("pages.pdf")));
        QVERIFY(sheet);
        int previewPages = -1;
        const testing::ModalWatch watch([&](QWidget* window) {
            auto* preview = window->findChild<QPrintPreviewWidget*>();
            QVERIFY(preview);
            previewPages = preview->pageCount();
        });
        f.click("printPreviewButton");
        QCOMPARE(watch.opened(), 1);
        QCOMPARE(previewPages, sheet->questionPages + sheet->answerPages);
        QVERIFY(f.prompts.shown.isEmpty());
    }
};

QTEST_MAIN(WorksheetTest)
#include "worksheet_test.moc"
