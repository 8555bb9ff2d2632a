// 出题设置 on the real widgets: the finer rules, the grade presets, and the
// settings the archive remembers from one start to the next.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <functional>

#include "../archive/archive_test_support.h"
#include "archive/stored_settings.h"
#include "archive_files.h"
#include "modal_watch.h"
#include "progress_dialog_watch.h"
#include "shell/decimals_spin_box.h"
#include "shell/timed_test.h"
#include "shell/toolbar_entries.h"
#include "window_fixture.h"

using namespace xiaoxi;

class QuestionSettingsTest : public QObject {
    Q_OBJECT

private:
    using Fill = std::function<void(QWidget*)>;

    // Opens 出题设置 from the toolbar and lets fill set it and close it.
    static void openSettings(const testing::WindowFixture& f, const Fill& fill) {
        // The title check and fill run inside the modal dialog's event loop, while the window is
        // open.
        const testing::ModalWatch watch([&](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("出题设置"));
            fill(window);
        });
        f.window->toolbarEntries().action(entry_index::questionSettings)->trigger();
        // Exactly one modal window must have opened from the single trigger.
        QCOMPARE(watch.opened(), 1);
    }

    // Buttons are found by object name; a missing name yields a null widget and the click fails
    // the test.
    static void press(QWidget* window, const char* button) {
        QTest::mouseClick(window->findChild<QPushButton*>(QString::fromUtf8(button)),
                          Qt::LeftButton);
    }

    static void choosePreset(QWidget* window, const QString& name) {
        auto* presets = window->findChild<QComboBox*>(QStringLiteral("组合框年级练习"));
        const int index = presets->findText(name);
        // findText returns -1 when no preset carries that name.
        QVERIFY(index >= 0);
        presets->setCurrentIndex(index);
    }

    // Answers every question until the run ends; the questions asked.
    static QStringList answerUntilTheRunEnds(testing::WindowFixture& f, int atMost) {
        QStringList asked;
        // Stops when the start button no longer reads 结束, meaning the run ended, or after atMost
        // answers; the answer 0 need not be right, it only moves the run on.
        for (int i = 0; i < atMost && f.startButton()->text() == QStringLiteral("结束"); ++i) {
            asked.append(f.question());
            f.answer(QStringLiteral("0"));
        }
        return asked;
    }

    static QString text(const testing::WindowFixture& f, const char* name) {
        return f.control<QLineEdit>(name)->text();
    }

    // What the archive holds now, as the next start reads it.
    static SettingValues readBack(const testing::WindowFixture& f) {
        // Reads the archive file directly, the way the next start would, rather than asking the
        // open window.
        return readStoredSettings(testing::archivePath(f.folder).toStdString()).values;
    }

    static QString operators(const testing::WindowFixture& f, const char* name) {
        auto* list = f.control<QListWidget>(name);
        QString marks;
        for (int i = 0; i < list->count(); ++i) {
            // One character per list item, '1' checked and '0' not, so "1000" means only the first
            // item is checked.
            marks +=
                list->item(i)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
        }
        return marks;
    }

private slots:
    void testPresetIsShownInWordsAndFillsTheControlsInOneClick() {
        testing::WindowFixture f;
        QString words;
        openSettings(f, [&](QWidget* window) {
            choosePreset(window, QStringLiteral("20以内进位加法"));
            words = window->findChild<QPlainTextEdit*>(QStringLiteral("文本年级练习说明"))
                        ->toPlainText();
            press(window, "按钮使用此练习");
        });
        QVERIFY2(words.contains(QStringLiteral("20以内进位加法")), qPrintable(words));
        QVERIFY2(words.contains(QStringLiteral("进位")), qPrintable(words));
        // The preset left only the first operator of the first list checked.
        QCOMPARE(operators(f, "选择列表框运算符1"), QStringLiteral("1000"));
        QVERIFY(f.window->settings().questionRules().carry == ColumnRule::Required);

        // The preset asks no question twice: its questions come until they are used up.
        f.startButton()->click();
        const QStringList asked = answerUntilTheRunEnds(f, 1000);
        // A set of the questions as large as the list proves that no question came twice.
        QCOMPARE(QSet<QString>(asked.begin(), asked.end()).size(), asked.size());
        QVERIFY(asked.size() > 20);
        QCOMPARE(f.prompts.shown.last(), QStringLiteral("这些设置下的题目已经出完了"));
        for (const QString& question : asked) {
            // a＋b with a + b ≤ 20 and the ones adding to ten or more.
            const QStringList parts = question.split(QStringLiteral("＋"));
            QCOMPARE(parts.size(), 2);
            const int a = parts[0].toInt();
            const int b = parts[1].toInt();
            QVERIFY2(a + b <= 20, qPrintable(question));
            // The ones digits must carry: 8＋5 has 8 + 5 = 13 and passes, while 12＋3 has 2 + 3 = 5
            // and would fail.
            QVERIFY2(a % 10 + b % 10 >= 10, qPrintable(question));
        }
    }

    void testNoRepeatsEndsTheRunWhenTheQuestionsAreUsedUp() {
        testing::WindowFixture f;
        // 1～3 ＋ 1～3: nine different questions.
        f.fixQuestions(QStringLiteral("1"), 0, QStringLiteral("1"));
        for (const char* name : {"编辑框最大值1", "编辑框最大值2"}) {
            f.control<QLineEdit>(name)->setText(QStringLiteral("3"));
        }
        openSettings(f, [](QWidget* window) {
            window->findChild<QCheckBox*>(QStringLiteral("选择框不出重复的题"))->setChecked(true);
            press(window, "按钮出题设置确定");
        });
        f.startButton()->click();
        // Twenty answers are allowed, but the run ends by itself after nine, since a and b each
        // run over 1 to 3.
        const QStringList asked = answerUntilTheRunEnds(f, 20);
        QCOMPARE(asked.size(), 9);
        QCOMPARE(QSet<QString>(asked.begin(), asked.end()).size(), 9);
        QCOMPARE(f.prompts.shown.last(), QStringLiteral("这些设置下的题目已经出完了"));
        QCOMPARE(f.startButton()->text(), QStringLiteral("开始"));
        // Each answered question left one row on the practice grid.
        QCOMPARE(testing::WindowFixture::rows(f.practiceGrid()), 9);

        // A new run may ask them all again.
        f.startButton()->click();
        // The memory of asked questions lasts for one run only, so the second run again gives all
        // nine.
        QCOMPARE(answerUntilTheRunEnds(f, 20).size(), 9);
    }

    void testAnswerRangeHoldsAndItsMistakesAreToldAtStart() {
        testing::WindowFixture f;
        // The questions are read below as a－b with both numbers up to 99.
        f.fixQuestions(QStringLiteral("1"), 1, QStringLiteral("1"));
        for (const char* name : {"编辑框最大值1", "编辑框最大值2"}) {
            f.control<QLineEdit>(name)->setText(QStringLiteral("99"));
        }
        openSettings(f, [](QWidget* window) {
            window->findChild<QLineEdit*>(QStringLiteral("编辑框答案最小值"))
                ->setText(QStringLiteral("50"));
            window->findChild<QLineEdit*>(QStringLiteral("编辑框答案最大值"))
                ->setText(QStringLiteral("10"));
            press(window, "按钮出题设置确定");
        });
        f.startButton()->click();
        // A minimum of 50 above a maximum of 10 is reported when the run starts, and the run does
        // not begin.
        QCOMPARE(f.prompts.shown.last(), QStringLiteral("答案的最大值不能小于最小值"));
        QCOMPARE(f.startButton()->text(), QStringLiteral("开始"));

        openSettings(f, [](QWidget* window) {
            window->findChild<QLineEdit*>(QStringLiteral("编辑框答案最大值"))
                ->setText(QStringLiteral("60"));
            press(window, "按钮出题设置确定");
        });
        f.startButton()->click();
        for (const QString& question : answerUntilTheRunEnds(f, 100)) {
            const QStringList parts = question.split(QStringLiteral("－"));
            // With answers kept between 50 and 60, a question such as 99－45 = 54 passes.
            const int difference = parts[0].toInt() - parts[1].toInt();
            QVERIFY2(difference >= 50 && difference <= 60, qPrintable(question));
        }
    }

    void testSettingsAreRememberedFromOneStartToTheNext() {
        testing::WindowFixture f;
        // The settings live in the archive, so one is made and the window reopened on it before
        // anything is changed.
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder)));
        f.reopen();
        // The middle argument comes back after the restart as the third item of the first list,
        // "0010".
        f.fixQuestions(QStringLiteral("12"), 2, QStringLiteral("3.5"));
        f.control<DecimalsSpinBox>("编辑框保留小数位")->setText(QStringLiteral("1"));
        // Unchecking the fourth item of the second list comes back as "1110".
        f.control<QListWidget>("选择列表框运算符2")->item(3)->setCheckState(Qt::Unchecked);
        // Triggering toggles these two entries on; integerOnly and mixedMode are checked below to
        // have stayed off.
        for (const int entry : {entry_index::positiveOnly, entry_index::fillInBlank}) {
            f.window->toolbarEntries().action(entry)->trigger();
        }
        openSettings(f, [](QWidget* window) {
            window->findChild<QLineEdit*>(QStringLiteral("编辑框答案最大值"))
                ->setText(QStringLiteral("100"));
            // Borrow index 2 and carry index 1 come back after the restart as Forbidden and
            // Required.
            window->findChild<QComboBox*>(QStringLiteral("组合框退位"))->setCurrentIndex(2);
            window->findChild<QComboBox*>(QStringLiteral("组合框进位"))->setCurrentIndex(1);
            window->findChild<QCheckBox*>(QStringLiteral("选择框不出重复的题"))->setChecked(true);
            press(window, "按钮出题设置确定");
        });
        // Closing the window writes the settings into the archive, and more than ten stored values
        // show that they went in.
        QVERIFY(f.window->close());
        const SettingValues left = readBack(f);
        QVERIFY(left.size() > 10);

        f.reopen();
        QCOMPARE(text(f, "编辑框最小值1"), QStringLiteral("12"));
        QCOMPARE(text(f, "编辑框最大值2"), QStringLiteral("3.5"));
        QCOMPARE(f.control<DecimalsSpinBox>("编辑框保留小数位")->text(), QStringLiteral("1"));
        QCOMPARE(operators(f, "选择列表框运算符1"), QStringLiteral("0010"));
        QCOMPARE(operators(f, "选择列表框运算符2"), QStringLiteral("1110"));
        QVERIFY(f.window->toolbarEntries().isChecked(entry_index::positiveOnly));
        QVERIFY(f.window->toolbarEntries().isChecked(entry_index::fillInBlank));
        QVERIFY(!f.window->toolbarEntries().isChecked(entry_index::integerOnly));
        QVERIFY(!f.window->toolbarEntries().isChecked(entry_index::mixedMode));
        const QuestionRules rules = f.window->settings().questionRules();
        QCOMPARE(rules.answerMaximumText, std::string("100"));
        // An answer minimum never filled in comes back empty, not as 0.
        QVERIFY(rules.answerMinimumText.empty());
        QVERIFY(rules.borrow == ColumnRule::Forbidden);
        QVERIFY(rules.carry == ColumnRule::Required);
        QVERIFY(rules.noRepeats);
        // No message was shown, so reading the stored settings at the restart raised no trouble.
        QVERIFY(f.prompts.shown.isEmpty());
        // Everything stored came back as it was left, so it is stored alike again.
        QVERIFY(f.window->close());
        // Comparing what the second close wrote with what the first close wrote proves the round
        // trip is stable.
        QCOMPARE(readBack(f), left);
    }

    // The box takes any text and the engine reads each of these its own way
    // (empty as 0 kept decimals, full-width digits as digits), so the text
    // comes back as it was left, or the same answer would be marked otherwise.
    void testTheDecimalsBoxComesBackWithItsText_data() {
        // Each row is a text left in the box, including an empty one and a lone minus sign.
        QTest::addColumn<QString>("left");
        QTest::newRow("emptied") << QString();
        QTest::newRow("full-width") << QStringLiteral("３");
        QTest::newRow("minus alone") << QStringLiteral("-");
    }

    void testTheDecimalsBoxComesBackWithItsText() {
        QFETCH(QString, left);
        testing::WindowFixture f;
        // An archive must exist for the text to be stored at close and read back at the next
        // start.
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder)));
        f.reopen();
        f.control<DecimalsSpinBox>("编辑框保留小数位")->setText(left);
        QVERIFY(f.window->close());
        f.reopen();
        QCOMPARE(f.control<DecimalsSpinBox>("编辑框保留小数位")->text(), left);
    }

    // Only an empty archive is made, so every control must show its built-in starting value: 1 to
    // 9, all operators, two decimals and no brackets.
    void testAnArchiveWithoutStoredSettingsStartsWithTheDesignedDefaults() {
        testing::WindowFixture f;
        const QString archive = testing::archivePath(f.folder);
        QVERIFY(testing::makeArchive(archive));
        f.reopen();
        for (const char* name : {"编辑框最小值1", "编辑框最小值2", "编辑框最小值3"}) {
            QCOMPARE(text(f, name), QStringLiteral("1"));
        }
        for (const char* name : {"编辑框最大值1", "编辑框最大值2", "编辑框最大值3"}) {
            QCOMPARE(text(f, name), QStringLiteral("9"));
        }
        QCOMPARE(operators(f, "选择列表框运算符1"), QStringLiteral("1111"));
        QCOMPARE(operators(f, "选择列表框运算符2"), QStringLiteral("1111"));
        QCOMPARE(f.control<DecimalsSpinBox>("编辑框保留小数位")->text(), QStringLiteral("2"));
        QCOMPARE(f.window->settings().bracketPercent(), 0);
        // Every entry listed here starts unchecked.
        for (int entry :
             {entry_index::positiveOnly, entry_index::integerOnly, entry_index::showCorrectAnswer,
              entry_index::mixedMode, entry_index::fillInBlank, entry_index::correctWrongAnswers}) {
            QVERIFY(!f.window->toolbarEntries().isChecked(entry));
        }
        const QuestionRules rules = f.window->settings().questionRules();
        QVERIFY(rules.answerMinimumText.empty() && rules.answerMaximumText.empty());
        QVERIFY(!rules.noRepeats && rules.carry == ColumnRule::Any &&
                rules.borrow == ColumnRule::Any);
        // Nothing was written by the start alone.
        QVERIFY(readStoredSettings(archive.toStdString()).values.empty());
    }

    // A first-layout archive needs an upgrade, which is offered with a progress dialog; cancelling
    // it must leave the file byte for byte as it was.
    void testADeclinedUpgradeIsNeitherReadNorWritten() {
        testing::WindowFixture f;
        const std::string archive = testing::archivePath(f.folder).toStdString();
        // The older layout is written here with no records.
        QVERIFY(testing_support::makeFirstLayoutArchive(archive, {}));
        const std::string before = testing_support::fileBytes(archive);
        {
            // The watch lives only until the closing brace, so its filter is gone before the
            // practice run that follows.
            const testing::ProgressDialogWatch cancels(
                [](QProgressDialog* dialog) { dialog->cancel(); });
            f.reopen();
            // The upgrade dialog was shown once and cancelled.
            QCOMPARE(cancels.shown, 1);
        }
        // One run is started and ended and the window closed, steps that would otherwise save
        // results and settings into the archive.
        f.fixQuestionsToTwoPlusThree();
        f.startButton()->click();
        f.startButton()->click();
        QVERIFY(f.window->close());
        QVERIFY(testing_support::fileBytes(archive) == before);
    }

    // Results are compared only between tests of the same settings, rules included.
    void testTimedTestsNameTheFinerRules() {
        testing::WindowFixture f;
        openSettings(f, [](QWidget* window) {
            window->findChild<QLineEdit*>(QStringLiteral("编辑框答案最大值"))
                ->setText(QStringLiteral("100"));
            window->findChild<QComboBox*>(QStringLiteral("组合框进位"))->setCurrentIndex(1);
            window->findChild<QCheckBox*>(QStringLiteral("选择框不出重复的题"))->setChecked(true);
            press(window, "按钮出题设置确定");
        });
        // The description must end with the finer rules, in this order, joined by "；".
        const QString words = describeTest(TestPlan{20, std::nullopt}, f.window->settings());
        QVERIFY2(words.endsWith(QStringLiteral("；答案不大于100；必须进位；不出重复的题")),
                 qPrintable(words));
    }

    // No archive is made by this test, yet starting, ending and closing must all go through
    // without any message.
    void testAMissingArchiveNeverStopsTheStartOrTheClose() {
        testing::WindowFixture f;
        f.fixQuestionsToTwoPlusThree();
        f.startButton()->click();
        QCOMPARE(f.startButton()->text(), QStringLiteral("结束"));
        f.startButton()->click();
        QVERIFY(f.window->close());
        QVERIFY(f.prompts.shown.isEmpty());
    }
};

// A full QApplication is created, since the tests drive real widgets.
QTEST_MAIN(QuestionSettingsTest)
#include "question_settings_test.moc"
