// Timed tests (口算测验) on the real widgets, with a clock the test moves.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>

#include "archive/test_results.h"
#include "archive_files.h"
#include "modal_watch.h"
#include "shell/toolbar_entries.h"
#include "window_fixture.h"

using namespace xiaoxi;
using namespace std::chrono_literals;

class TimedTestTest : public QObject {
    Q_OBJECT

private:
    // Opens 口算测验 from the toolbar and starts a test of this many questions
    // within this many minutes (0: untimed).
    static void startTest(testing::WindowFixture& f, const QString& questions, int minutes) {
        // The watch is set up before the toolbar action is triggered, because the 口算测验 dialog
        // opens inside that trigger call and is filled in and confirmed there.
        const testing::ModalWatch fillsIn([&](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("口算测验"));
            auto* count = window->findChild<QComboBox*>(QStringLiteral("组合框题数"));
            count->setCurrentText(questions);
            auto* limit = window->findChild<QComboBox*>(QStringLiteral("组合框限时"));
            // The index is taken as the number of minutes, so index 0 is the untimed choice.
            limit->setCurrentIndex(minutes);
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("按钮测验开始")),
                              Qt::LeftButton);
        });
        // The test is running once this returns; the callers check this through the start button
        // reading 结束.
        f.window->toolbarEntries().action(entry_index::timedTest)->trigger();
    }

    static QString status(const testing::WindowFixture& f) {
        // The status label shows the remaining time (or the time taken when untimed) and the
        // question number.
        return f.control<QLabel>("标签测验")->text();
    }

private slots:
    void testEndsWhenEveryQuestionIsAnswered() {
        testing::WindowFixture f;
        const QString archive = testing::archivePath(f.folder);
        QVERIFY(testing::makeArchive(archive));
        // Every question is then 2＋3, so "5" is the right answer and "6" a wrong one.
        f.fixQuestionsToTwoPlusThree();
        startTest(f, QStringLiteral("20"), 1);
        QCOMPARE(f.startButton()->text(), QStringLiteral("结束"));
        // A one-minute limit starts the clock at 1:00 on question 1 of 20.
        QCOMPARE(status(f), QStringLiteral("剩余 1:00　第 1 题 / 共 20 题"));
        for (int i = 0; i < 20; ++i) {
            // Each answer comes 1.5 s after the one before, so 20 answers take 30 s in all; the
            // first leaves 58.5 s, which the status shows as 0:59, not 0:58.
            f.steadyNow += 1500ms;
            f.answer(i < 15 ? QStringLiteral("5") : QStringLiteral("6"));
            if (i == 0) {
                QCOMPARE(status(f), QStringLiteral("剩余 0:59　第 2 题 / 共 20 题"));
            }
        }
        // The 20th answer ends the test by itself, and the button goes back to 开始.
        QCOMPARE(f.startButton()->text(), QStringLiteral("开始"));
        // The first result of these settings is the best so far.
        QCOMPARE(f.prompts.shown,
                 QStringList{QStringLiteral(
                     "答对 15 题，共 20 题，用时 0 分 30 秒，每分钟 40 题\n新纪录！")});
        // Every answer in the test is logged in the practice grid, and its column 7 reads 测验.
        QCOMPARE(f.rows(f.practiceGrid()), 20);
        QCOMPARE(testing::columnTexts(f.practiceGrid(), 7),
                 QStringList(20, QStringLiteral("测验")));
        QVERIFY(!f.control<QLabel>("标签测验")->isVisible());
        // Results are looked up under a key made of the count, the limit, the question ranges and
        // the kept decimals, so this finds only tests started with these settings.
        const TestReadOutcome kept = readTestResults(
            archive.toStdString(), "20 题，限时 1 分钟；2～2 ＋ 3～3；保留 2 位小数");
        QCOMPARE(kept.status, TestResultStatus::Done);
        QCOMPARE(kept.results.size(), std::size_t{1});
        const TestResult& result = kept.results.front();
        QCOMPARE(result.questions, 20);
        QCOMPARE(result.right, 15);
        QCOMPARE(result.seconds, 30);
        QCOMPARE(result.ending, TestEnding::AllAnswered);
        // The start time comes from the fixture's fixed wall-clock date, not from the steady clock
        // that the test moves.
        QCOMPARE(result.start.year, 2026);

        // Alike again, but worse: no record.
        f.prompts.shown.clear();
        startTest(f, QStringLiteral("20"), 1);
        for (int i = 0; i < 20; ++i) {
            // 2 s per answer gives 40 s for 20 answers, which is 30 a minute, slower than the kept
            // 40, so no 新纪录 line is added.
            f.steadyNow += 2s;
            f.answer(i < 10 ? QStringLiteral("5") : QStringLiteral("6"));
        }
        QCOMPARE(
            f.prompts.shown,
            QStringList{QStringLiteral("答对 10 题，共 20 题，用时 0 分 40 秒，每分钟 30 题")});
    }

    void testEndsWhenTheTimeIsUp() {
        testing::WindowFixture f;
        f.fixQuestionsToTwoPlusThree();
        startTest(f, QStringLiteral("20"), 1);
        // One answer after 20 s; the further 41 s takes the clock past the 60 s limit without any
        // input.
        f.steadyNow += 20s;
        f.answer(QStringLiteral("5"));
        f.steadyNow += 41s;
        // QTRY_COMPARE lets the event loop run until the window's timer notices that the limit has
        // passed and ends the test.
        QTRY_COMPARE(f.startButton()->text(), QStringLiteral("开始"));
        // No archive to keep the result in: the learner is told, and the log stays.
        QCOMPARE(f.prompts.shown,
                 QStringList{QStringLiteral("答对 1 题，共 1 题，用时 1 分 0 秒，每分钟 1 题\n"
                                            "测验结果没有存进存档（练习记录都还在）")});
        // With no archive the result is lost, but the one logged answer stays in the grid.
        QCOMPARE(f.rows(f.practiceGrid()), 1);
    }

    // 2＋3 without repeats is one question: the test ends after it, and its
    // time stops before the learner reads why.
    void usedUpQuestionsEndTheTestWithTheTimeTheyTook() {
        testing::WindowFixture f;
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder)));
        f.fixQuestionsToTwoPlusThree();
        {
            const testing::ModalWatch noRepeats([](QWidget* window) {
                // Turning on no repeats with both operands fixed leaves exactly one question, 2＋3.
                window->findChild<QCheckBox*>(QStringLiteral("选择框不出重复的题"))
                    ->setChecked(true);
                QTest::mouseClick(
                    window->findChild<QPushButton*>(QStringLiteral("按钮出题设置确定")),
                    Qt::LeftButton);
            });
            f.window->toolbarEntries().action(entry_index::questionSettings)->trigger();
            // A count of one checks that the settings dialog really opened and was confirmed by
            // the watch.
            QCOMPARE(noRepeats.opened(), 1);
        }

        startTest(f, QStringLiteral("20"), 1);
        f.steadyNow += 10s;
        // While the first prompt (the used-up notice) is open, the clock jumps 2 minutes and the
        // event loop runs for 500 ms, so a timer that were still running would push the time well
        // past the limit.
        f.prompts.whileShown = [&f] {
            if (f.prompts.shown.size() == 1) {
                f.steadyNow += 2min;
                QTest::qWait(500);
            }
        };
        // This answer is the only question, so it both logs a row and exhausts the questions,
        // which ends the test.
        f.answer(QStringLiteral("5"));
        QCOMPARE(f.startButton()->text(), QStringLiteral("开始"));
        // The result shows 10 s: 1 question in 10 s is 6 a minute, so the clock stopped before the
        // notice was shown.
        QCOMPARE(f.prompts.shown,
                 (QStringList{QStringLiteral("这些设置下的题目已经出完了"),
                              QStringLiteral("答对 1 题，共 1 题，用时 0 分 10 秒，每分钟 6 题")}));
        QCOMPARE(f.rows(f.practiceGrid()), 1);
        // The decimals edit, locked during a test, is enabled again once the test ends this way.
        QVERIFY(f.control<QWidget>("编辑框保留小数位")->isEnabled());
    }

    // An answer given after the limit, before the timer has looked, comes
    // too late: the test ends as timed out without it.
    void anAnswerAfterTheLimitIsNotCounted() {
        testing::WindowFixture f;
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder)));
        f.fixQuestionsToTwoPlusThree();
        startTest(f, QStringLiteral("1"), 1);
        // 90 s is past the 60 s limit, and no event loop has run since, so the timer has not ended
        // the test yet.
        f.steadyNow += 90s;
        f.answer(QStringLiteral("5"));
        QCOMPARE(f.startButton()->text(), QStringLiteral("开始"));
        // No row is logged, so the late answer is dropped rather than recorded.
        QCOMPARE(f.rows(f.practiceGrid()), 0);
        QCOMPARE(f.prompts.shown,
                 QStringList{QStringLiteral("答对 0 题，共 0 题，用时 1 分 0 秒，每分钟 0 题")});
        const TestReadOutcome kept =
            readTestResults(testing::archivePath(f.folder).toStdString(),
                            "1 题，限时 1 分钟；2～2 ＋ 3～3；保留 2 位小数");
        QCOMPARE(kept.results.size(), std::size_t{1});
        QCOMPARE(kept.results.front().ending, TestEnding::TimeUp);
    }

    void untimedTestShowsTheTimeTakenAndEndsWithTheStopButton() {
        testing::WindowFixture f;
        f.fixQuestionsToTwoPlusThree();
        // Index 0 starts an untimed test of 60 questions.
        startTest(f, QStringLiteral("60"), 0);
        f.steadyNow += 75s;
        f.answer(QStringLiteral("5"));
        // Untimed, the status counts up the time taken: 75 s shows as 1:15.
        QCOMPARE(status(f), QStringLiteral("用时 1:15　第 2 题 / 共 60 题"));
        // No limit: however long it takes, only the questions or 结束 end it.
        f.steadyNow += 3600s;
        // Waiting lets any timer run; an hour on the clock must not end an untimed test.
        QTest::qWait(300);
        QCOMPARE(f.startButton()->text(), QStringLiteral("结束"));
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        QCOMPARE(f.startButton()->text(), QStringLiteral("开始"));
        QCOMPARE(f.prompts.shown.size(), 1);
        // 1 question in 61 min 15 s rounds to 0 a minute; only the start of the text is checked.
        QVERIFY(f.prompts.shown.front().startsWith(
            QStringLiteral("答对 1 题，共 1 题，用时 61 分 15 秒，每分钟 0 题")));
    }

    // Closing the window in the middle of a test ends it as 结束 does, so its
    // result is kept; while the learner answers the save question its clock
    // stands, and 取消 carries the test on.
    void closingTheWindowKeepsTheResultOfTheTest() {
        testing::WindowFixture f;
        const QString archive = testing::archivePath(f.folder);
        QVERIFY(testing::makeArchive(archive));
        f.fixQuestionsToTwoPlusThree();
        startTest(f, QStringLiteral("20"), 1);
        for (int i = 0; i < 3; ++i) {
            // Three answers 5 s apart use 15 s of the minute.
            f.steadyNow += 5s;
            f.answer(QStringLiteral("5"));
        }
        const QString askToSave = QStringLiteral("还有没有保存的题目，要保存吗？");
        // Each prompt shown moves the clock 2 minutes and runs the event loop, so a running test
        // clock or a live timer would show up in the status below.
        f.prompts.whileShown = [&f] {
            f.steadyNow += 2min;
            QTest::qWait(300);
        };
        f.prompts.nextSaveChoice = SaveChoice::Cancel;
        // Cancel in the save question makes close() return false and keeps the window open.
        QVERIFY(!f.window->close());
        QCOMPARE(f.prompts.shown, QStringList{askToSave});
        QCOMPARE(f.startButton()->text(), QStringLiteral("结束"));
        // 60 − 15 = 45 s are left, so the 2 minutes during the question were not counted, and the
        // test was not ended by its timer.
        QCOMPARE(status(f), QStringLiteral("剩余 0:45　第 4 题 / 共 20 题"));

        f.prompts.whileShown = {};
        f.prompts.shown.clear();
        // The fourth answer comes 5 s later, for 20 s in all.
        f.steadyNow += 5s;
        f.answer(QStringLiteral("5"));
        f.prompts.nextSaveChoice = SaveChoice::DontSave;
        // DontSave still lets the close go through, and the result prompt follows the save
        // question.
        QVERIFY(f.window->close());
        QCOMPARE(
            f.prompts.shown,
            (QStringList{askToSave,
                         QStringLiteral("答对 4 题，共 4 题，用时 0 分 20 秒，每分钟 12 题")}));
        QVERIFY(f.control<QWidget>("编辑框保留小数位")->isEnabled());
        // The result reaches the archive although the practice rows were not saved.
        const TestReadOutcome kept = readTestResults(
            archive.toStdString(), "20 题，限时 1 分钟；2～2 ＋ 3～3；保留 2 位小数");
        QCOMPARE(kept.status, TestResultStatus::Done);
        QCOMPARE(kept.results.size(), std::size_t{1});
        QCOMPARE(kept.results.front().questions, 4);
        QCOMPARE(kept.results.front().seconds, 20);
        // The test is recorded as Stopped, as the 结束 button records it, not as TimeUp.
        QCOMPARE(kept.results.front().ending, TestEnding::Stopped);
    }

    // 结束 pressed once the time is up, before the timer has looked, ends the
    // test as timed out, as the timer would have.
    void theStopButtonAfterTheLimitEndsTheTestAsTimedOut() {
        testing::WindowFixture f;
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder)));
        f.fixQuestionsToTwoPlusThree();
        startTest(f, QStringLiteral("20"), 1);
        f.steadyNow += 10s;
        f.answer(QStringLiteral("5"));
        // 10 s + 60 s = 70 s is past the limit, and no event loop has run for the timer to notice.
        f.steadyNow += 60s;
        // This click reaches 结束 while the limit has already passed.
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        QCOMPARE(f.startButton()->text(), QStringLiteral("开始"));
        const TestReadOutcome kept =
            readTestResults(testing::archivePath(f.folder).toStdString(),
                            "20 题，限时 1 分钟；2～2 ＋ 3～3；保留 2 位小数");
        QCOMPARE(kept.results.size(), std::size_t{1});
        QCOMPARE(kept.results.front().ending, TestEnding::TimeUp);
        // Reported time is capped at 1:00, and as the first result for these settings it is a
        // record.
        QCOMPARE(f.prompts.shown,
                 QStringList{
                     QStringLiteral("答对 1 题，共 1 题，用时 1 分 0 秒，每分钟 1 题\n新纪录！")});
    }

    // A result is filed under the settings the test started with, so the
    // switches and the kept decimals that change its questions stay put.
    void settingsThatNameTheTestStayAsTheyWereUntilItEnds() {
        testing::WindowFixture f;
        f.fixQuestionsToTwoPlusThree();
        auto* decimals = f.control<QWidget>("编辑框保留小数位");
        const ToolbarEntries& entries = f.window->toolbarEntries();
        // These four switches change which questions come up, so each is locked during a test.
        const int switches[] = {entry_index::positiveOnly, entry_index::integerOnly,
                                entry_index::mixedMode, entry_index::fillInBlank};
        // An untimed test is enough here; no time limit plays a part.
        startTest(f, QStringLiteral("20"), 0);
        QVERIFY(!decimals->isEnabled());
        for (const int entry : switches) {
            const bool before = entries.isChecked(entry);
            entries.action(entry)->trigger();
            // Each refused trigger leaves the switch as it was and shows one 请先结束答题 prompt, four
            // in all.
            QCOMPARE(entries.isChecked(entry), before);
        }
        QCOMPARE(f.prompts.shown, QStringList(4, QStringLiteral("请先结束答题")));
        // 显示正确答案 changes no question and stays free.
        entries.action(entry_index::showCorrectAnswer)->trigger();
        // The count stays at 4: this trigger added no prompt.
        QCOMPARE(f.prompts.shown.size(), 4);

        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        // After 结束 the decimals and the switches are free again.
        QVERIFY(decimals->isEnabled());
        entries.action(entry_index::fillInBlank)->trigger();
        QVERIFY(entries.isChecked(entry_index::fillInBlank));
    }

    void aCountOutsideOneToFiveHundredStartsNothing() {
        testing::WindowFixture f;
        // "0" is outside 1–500, so no test starts and no prompt explains why.
        startTest(f, QStringLiteral("0"), 0);
        QCOMPARE(f.startButton()->text(), QStringLiteral("开始"));
        QVERIFY(f.prompts.shown.isEmpty());
    }

    void normalRunKeepsNoTimer() {
        testing::WindowFixture f;
        f.fixQuestionsToTwoPlusThree();
        // The start button without 口算测验 begins a normal practice run.
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        QVERIFY(!f.control<QLabel>("标签测验")->isVisible());
        f.answer(QStringLiteral("5"));
        // A normal-run row leaves column 7 empty, where a test row reads 测验.
        QCOMPARE(testing::columnTexts(f.practiceGrid(), 7), QStringList{QString()});
    }
};

QTEST_MAIN(TimedTestTest)
#include "timed_test_test.moc"
