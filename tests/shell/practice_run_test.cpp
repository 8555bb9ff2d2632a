// A whole practice run played on the real widgets.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "modal_watch.h"
#include "shell/decimals_spin_box.h"
#include "shell/toolbar_entries.h"
#include "window_fixture.h"

using namespace xiaoxi;

class PracticeRunTest : public QObject {
    Q_OBJECT

private:
    static void toggle(testing::WindowFixture& f, int entry) {
        f.window->toolbarEntries().action(entry)->trigger();
    }

    static const QColor magenta;

private slots:
    void wholeRunIsGradedAndLogged() {
        testing::WindowFixture f;
        f.fixQuestionsToTwoPlusThree();
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        // While running, the start button reads 结束, the setting fields and operator lists are
        // disabled, and the answer box stays enabled.
        QCOMPARE(f.startButton()->text(), QStringLiteral("结束"));
        QCOMPARE(f.question(), QStringLiteral("2＋3"));
        for (const char* name : {"编辑框最小值1", "编辑框最大值3"}) {
            QVERIFY(!f.control<QLineEdit>(name)->isEnabled());
        }
        QVERIFY(!f.control<QListWidget>("选择列表框运算符2")->isEnabled());
        QVERIFY(f.answerBox()->isEnabled());

        // A right answer logs one row, leaves the verdict empty, empties the box and asks the next
        // question, 2＋3 again.
        f.answer(QStringLiteral("5"));
        QCOMPARE(loggedRows(f), 1);
        QCOMPARE(f.verdict(), QString());
        QCOMPARE(f.answerBox()->text(), QString());
        QCOMPARE(f.question(), QStringLiteral("2＋3"));

        // The clock set before each answer gives the logged row its date and time; see the
        // expected table below.
        f.now = {2026, 3, 7, 0, 0, 0};
        // Typed as 5.0, this answer is expected to be logged and marked ×.
        f.answer(QStringLiteral("5.0"));

        // With correct-answer display on, a wrong answer first shows the right value as the
        // verdict and logs nothing; the next Enter logs the row, whose mark is that shown value.
        toggle(f, entry_index::showCorrectAnswer);
        f.now = {2026, 3, 7, 14, 0, 5};
        f.answerBox()->setText(QStringLiteral("7"));
        QTest::keyClick(f.answerBox(), Qt::Key_Return);
        QCOMPARE(f.verdict(), QStringLiteral("5"));
        QCOMPARE(loggedRows(f), 2);
        QTest::keyClick(f.answerBox(), Qt::Key_Return);
        QCOMPARE(loggedRows(f), 3);

        // The text may change between the two presses: 4 brings up the verdict 5, then 5 is typed,
        // and the second press logs it as √, so the row keeps what the box held at that press.
        f.answerBox()->setText(QStringLiteral("4"));
        QTest::keyClick(f.answerBox(), Qt::Key_Enter);
        QCOMPARE(f.verdict(), QStringLiteral("5"));
        f.answerBox()->setText(QStringLiteral("5"));
        f.now = {2026, 12, 31, 9, 5, 3};
        QTest::keyClick(f.answerBox(), Qt::Key_Enter);
        QCOMPARE(loggedRows(f), 4);

        LogGridView* grid = f.practiceGrid();
        struct Row {
            const char* number;
            const char* typed;
            const char* mark;
            const char* date;
            const char* time;
        };
        // Newest row first, so row 1 is the fourth answer. Zero parts of the time are left out:
        // 14:00:05 shows 14时0分5秒 and midnight shows nothing; the first answer, made before the
        // test set the clock, is expected at 14时30分.
        const Row expected[] = {
            {"4", "5", "√", "2026年12月31日", "9时5分3秒"},
            {"3", "7", "5", "2026年3月7日", "14时0分5秒"},
            {"2", "5.0", "×", "2026年3月7日", ""},
            {"1", "5", "√", "2026年3月7日", "14时30分"},
        };
        for (int row = 1; row <= 4; ++row) {
            const Row& e = expected[row - 1];
            QCOMPARE(f.cell(grid, row, 0), QString::fromUtf8(e.number));
            QCOMPARE(f.cell(grid, row, 1), QStringLiteral("2＋3"));
            QCOMPARE(f.cell(grid, row, 2), QStringLiteral("＝"));
            QCOMPARE(f.cell(grid, row, 3), QString::fromUtf8(e.typed));
            QCOMPARE(f.cell(grid, row, 4), QString::fromUtf8(e.mark));
            QCOMPARE(f.cell(grid, row, 5), QString::fromUtf8(e.date));
            QCOMPARE(f.cell(grid, row, 6), QString::fromUtf8(e.time));
            // On every row column 7 stays empty, column 8 reads 1 and column 9 holds one
            // character.
            QCOMPARE(f.cell(grid, row, 7), QString());
            QCOMPARE(f.cell(grid, row, 8), QStringLiteral("1"));
            QCOMPARE(f.cell(grid, row, 9).size(), 1);
            const bool right = QString::fromUtf8(e.mark) == QStringLiteral("√");
            // Mark cells are magenta exactly on the rows not marked √, which includes the row
            // whose mark is the shown answer 5.
            QCOMPARE(f.cellColour(grid, row, 4) == magenta, !right);
        }
        // After these answers the current cell is expected at row 1, column 2.
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentIndex().column(), 2);

        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        QCOMPARE(f.startButton()->text(), QStringLiteral("开始"));
        QCOMPARE(f.question(), QString());
        QVERIFY(!f.answerBox()->isEnabled());
        QVERIFY(f.control<QLineEdit>("编辑框最小值1")->isEnabled());
        // The answer box is enabled by hand after the stop, to show that an answer outside a run
        // still logs nothing and raises no prompt.
        f.answerBox()->setEnabled(true);
        f.answer(QStringLiteral("5"));
        QCOMPARE(loggedRows(f), 4);
        QVERIFY(f.prompts.shown.isEmpty());
    }

    void fillInTheBlankFromTheSecondQuestionOn() {
        testing::WindowFixture f;
        f.fixQuestionsToTwoPlusThree();
        toggle(f, entry_index::fillInBlank);
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        QCOMPARE(f.question(), QStringLiteral("2＋3"));
        // The first question is asked whole; from the second on, one operand is replaced by ？ and
        // the sum is shown.
        f.answer(QStringLiteral("5"));
        for (int i = 0; i < 6; ++i) {
            const QString shown = f.question();
            QVERIFY2(shown == QStringLiteral("？＋3＝5") || shown == QStringLiteral("2＋？＝5"),
                     qPrintable(shown));
            // The hidden value is the operand the ？ replaces: 2 when the question starts with it,
            // else 3.
            const QString hidden = shown.startsWith(QStringLiteral("？")) ? "2" : "3";
            f.answer(hidden);
            // The logged question is the blanked form exactly as it was shown.
            QCOMPARE(f.cell(f.practiceGrid(), 1, 1), shown);
            QCOMPARE(f.cell(f.practiceGrid(), 1, 4), QStringLiteral("√"));
        }
    }

    // The exact value, rounded half away from zero, with every kept decimal.
    void answersAreGradedAgainstTheExactValue_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("operatorIndex");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("decimals");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("verdict");
        // 1.95×84.1 is exactly 163.995, which rounds half away from zero to 164.00 at 2 decimals,
        // so 164 is accepted.
        QTest::newRow("product on a half, right") << "1.95" << 2 << "84.1"
                                                  << "2"
                                                  << "1.95×84.1"
                                                  << "164"
                                                  << "√";
        // Same product, but 163.99 is the value rounded down and must be marked ×.
        QTest::newRow("product on a half, rounded down") << "1.95" << 2 << "84.1"
                                                         << "2"
                                                         << "1.95×84.1"
                                                         << "163.99"
                                                         << "×";
        // 40000÷3 kept to 9 decimals is 13333.333333333, with every decimal typed out.
        QTest::newRow("nine decimals") << "40000" << 3 << "3"
                                       << "9"
                                       << "40000÷3"
                                       << "13333.333333333"
                                       << "√";
        // The question shows 0.00001 in plain decimal form, and with 5 decimals the product is
        // typed the same way.
        QTest::newRow("tiny product written out") << "0.00001" << 2 << "1"
                                                  << "5"
                                                  << "0.00001×1"
                                                  << "0.00001"
                                                  << "√";
    }

    void answersAreGradedAgainstTheExactValue() {
        QFETCH(QString, first);
        QFETCH(int, operatorIndex);
        QFETCH(QString, second);
        QFETCH(QString, decimals);
        testing::WindowFixture f;
        f.fixQuestions(first, operatorIndex, second);
        // The decimals setting is entered as text, the same way as the other columns.
        f.control<DecimalsSpinBox>("编辑框保留小数位")->setText(decimals);
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        // QTEST compares the value with this row's shown column.
        QTEST(f.question(), "shown");
        QFETCH(QString, typed);
        f.answer(typed);
        QTEST(f.cell(f.practiceGrid(), 1, 4), "verdict");
    }

    void invalidSettingsShowTheFirstFailureAndStayIdle() {
        testing::WindowFixture f;
        // A maximum of 0 is below its minimum, so starting fails with this single message.
        f.control<QLineEdit>("编辑框最大值3")->setText(QStringLiteral("0"));
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        QCOMPARE(f.prompts.shown, QStringList{QStringLiteral("最大值不能小于最小值")});
        // The recorded title is empty, so the message was given without a title of its own.
        QCOMPARE(f.prompts.titles, QStringList{QString()});
        QCOMPARE(f.startButton()->text(), QStringLiteral("开始"));
        QVERIFY(f.control<QLineEdit>("编辑框最小值1")->isEnabled());
        // Nothing starts: the button, the fields and the empty question stay as they were before
        // the press.
        QCOMPARE(f.question(), QString());
    }

    void settingsThatAllowNoQuestionAreReported() {
        testing::WindowFixture f;
        f.fixQuestionsToTwoPlusThree();
        toggle(f, entry_index::integerOnly);
        auto* operators = f.control<QListWidget>("选择列表框运算符1");
        // With integers only, the operator choice moves from item 0 to item 3 and the fixed
        // operands allow no question, so the start is refused with this message.
        operators->item(0)->setCheckState(Qt::Unchecked);
        operators->item(3)->setCheckState(Qt::Checked);
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        QCOMPARE(f.prompts.shown,
                 QStringList{QStringLiteral("按现在的设置出不了题目，请修改设置后再开始")});
        QCOMPARE(f.startButton()->text(), QStringLiteral("开始"));
        QVERIFY(f.control<QLineEdit>("编辑框最小值1")->isEnabled());
    }

    void runStopsWhenTheNextQuestionCannotBeMade() {
        testing::WindowFixture f;
        f.fixQuestionsToTwoPlusThree();
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        auto* second = f.control<QListWidget>("选择列表框运算符2");
        // Unchecking every item of the second operator list during the run leaves no next question
        // to make.
        for (int i = 0; i < 4; ++i) {
            second->item(i)->setCheckState(Qt::Unchecked);
        }
        // Turning on mixed mode opens a selection window; with no action given, the watch only
        // closes it so the test does not block.
        const testing::ModalWatch closesTheSelectionWindow;
        f.window->toolbarEntries().action(entry_index::mixedMode)->trigger();
        // The answer is still logged, then the next question cannot be made, so one prompt is
        // shown, the run ends and the list is enabled again.
        f.answer(QStringLiteral("5"));
        QCOMPARE(loggedRows(f), 1);
        QCOMPARE(f.prompts.shown.size(), 1);
        QCOMPARE(f.startButton()->text(), QStringLiteral("开始"));
        QVERIFY(second->isEnabled());
    }

    void startingARunSwitchesCorrectionOff() {
        testing::WindowFixture f;
        ToolbarEntries& entries = f.window->toolbarEntries();
        toggle(f, entry_index::correctWrongAnswers);
        QVERIFY(entries.state(entry_index::correctWrongAnswers) == entry_state::checked);
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        // Starting a run leaves the correction entry's state at 0 in place of
        // entry_state::checked.
        QCOMPARE(entries.state(entry_index::correctWrongAnswers), 0);
    }

    void firstQuestionAfterARestartTakesTwoPressesAgain() {
        testing::WindowFixture f;
        f.fixQuestionsToTwoPlusThree();
        // With correct-answer display on, the first question of a run takes two presses: the first
        // shows the verdict √, the second logs the row.
        toggle(f, entry_index::showCorrectAnswer);
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        f.answer(QStringLiteral("5"));
        QCOMPARE(f.verdict(), QStringLiteral("√"));
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        // Stop, then start again: the first question of the new run again needs two presses.
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        f.answer(QStringLiteral("5"));
        // No row is logged yet, because this first press only showed the verdict.
        QCOMPARE(loggedRows(f), 0);
        QTest::keyClick(f.answerBox(), Qt::Key_Return);
        QCOMPARE(loggedRows(f), 1);
    }

    // As when Enter closes a message box and its release reaches the answer box.
    void enterReleasedWithoutItsPressDoesNothing() {
        testing::WindowFixture f;
        f.fixQuestionsToTwoPlusThree();
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        f.answerBox()->setText(QStringLiteral("5"));
        // Only a release of Return reaches the box, with no press before it; it must be ignored,
        // while the full key click that follows logs the answer.
        QTest::keyRelease(f.answerBox(), Qt::Key_Return);
        QCOMPARE(loggedRows(f), 0);
        QCOMPARE(f.verdict(), QString());
        QTest::keyClick(f.answerBox(), Qt::Key_Return);
        QCOMPARE(loggedRows(f), 1);
    }

    void otherKeysAndIdleEnterDoNothing() {
        testing::WindowFixture f;
        // No run has started yet, so an answer logs nothing.
        f.answer(QStringLiteral("5"));
        QCOMPARE(loggedRows(f), 0);
        f.fixQuestionsToTwoPlusThree();
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        f.answerBox()->setText(QStringLiteral("5"));
        // Tab and Escape do not submit, even with text in the box.
        QTest::keyClick(f.answerBox(), Qt::Key_Tab);
        QTest::keyClick(f.answerBox(), Qt::Key_Escape);
        QCOMPARE(loggedRows(f), 0);
        QCOMPARE(f.verdict(), QString());
    }

private:
    // The number of rows the fixture counts in the practice grid.
    static int loggedRows(const testing::WindowFixture& f) { return f.rows(f.practiceGrid()); }
};

// RGB 255, 0, 255, the colour expected on the mark cell of each row not marked √.
const QColor PracticeRunTest::magenta(255, 0, 255);

QTEST_MAIN(PracticeRunTest)
#include "practice_run_test.moc"
