/*
 * Tests the practice statistics gathered from an archive file and the practice log, the figures
 * drawn from them, the daily chart's bars, runs and axis marks, and the sentences that put them
 * into words. The GatherStatisticsTest fixture creates an empty archive in a temporary folder,
 * fills it with records and log rows, and calls gatherStatistics. The pure figure functions
 * (bestDay, weakestKind, recentWeeks, spanOf, dailyChart and the statistics_words functions) are
 * fed hand-made tallies instead. A Tally is written {answered, right}, and days are numbers from
 * dayNumber, so consecutive days differ by one.
 */
#include "archive/practice_statistics.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "archive/archive_store.h"
#include "archive/daily_chart.h"
#include "archive/date_text.h"
#include "archive/log_saving.h"
#include "archive/statistics_words.h"
#include "archive/test_results.h"
#include "tests/archive/archive_test_support.h"

namespace xiaoxi {

// googletest calls a PrintTo it finds beside a value's type to show that value in failure
// messages; this one prints right/answered, the reverse of the {answered, right} order the tests
// use to build a Tally.
void PrintTo(const Tally& tally, std::ostream* out) {
    *out << tally.right << "/" << tally.answered;
}

void PrintTo(const DayTally& day, std::ostream* out) {
    *out << "day " << day.day << ": " << day.tally.right << "/" << day.tally.answered;
}

void PrintTo(const DaySpan& span, std::ostream* out) {
    *out << "days " << span.first << " to " << span.last;
}

void PrintTo(const ChartBar& bar, std::ostream* out) {
    PrintTo(bar.days, out);
    *out << ": " << bar.tally.right << "/" << bar.tally.answered;
}

void PrintTo(const BarRun& run, std::ostream* out) {
    *out << "bars " << run.first << " to " << run.last;
}

void PrintTo(const AxisMark& mark, std::ostream* out) {
    *out << mark.text << " at bar " << mark.bar;
}

void PrintTo(const RecentWeeks& weeks, std::ostream* out) {
    PrintTo(weeks.lastSeven, out);
    *out << " after ";
    PrintTo(weeks.sevenBefore, out);
}

namespace {

using testing_support::TemporaryFolder;

// The right and wrong marks a record's grading field holds, as record() and the literal records
// below pass them.
constexpr char kRight[] = "√";
constexpr char kWrong[] = "×";

// Turns a calendar date into its day number, so expected days can be written as dates.
int day(int year, int month, int dayOfMonth) {
    return dayNumber({year, month, dayOfMonth});
}

// Builds a record the way the program stores one, with date and time texts from formatDateTime.
// The answer and the last field stay fixed because these tests vary only the question, the mark
// and the moment.
ArchiveRecord record(const std::string& question, const char* mark, const LocalDateTime& when) {
    const DateTimeText stamp = formatDateTime(when);
    return {question, "1", mark, stamp.date, stamp.time, "\x12"};
}

// kind is std::nullopt where a text has no kind.
struct KindCase {
    const char* question;
    std::optional<QuestionKind> kind;
};

// Any one full-width ＋ or －, or one × or ÷, decides the kind; a placeholder ？ or decimals change
// nothing. Two operators, even two alike as in 9÷3÷3, make Mixed.
TEST(QuestionKindTest, IsReadFromTheFullWidthOperators) {
    const std::vector<KindCase> cases = {
        {"2＋3", QuestionKind::Addition},
        {"？＋5", QuestionKind::Addition},
        {"1.5－0.5", QuestionKind::Subtraction},
        {"5－(-3)", QuestionKind::Subtraction},
        {"(-3)×4", QuestionKind::Multiplication},
        {"8÷2", QuestionKind::Division},
        {"(3＋5)×2", QuestionKind::Mixed},
        {"2＋3－1", QuestionKind::Mixed},
        {"9÷3÷3", QuestionKind::Mixed},
        // An ASCII minus is a sign, and a text without operator is no kind.
        {"-3", std::nullopt},
        {"12", std::nullopt},
        {"", std::nullopt},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(questionKindOf(c.question), c.kind) << c.question;
    }
}

// Each test gets a fresh empty archive; records are added through ArchiveStore and log rows
// through the fixture's log before gather() reads both.
class GatherStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        ASSERT_EQ(createEmptyArchive(path), CreateArchiveResult::Created);
    }

    // Opens the archive for each batch and adds the records in order. Numbers go 1, 2, … in that
    // order, which the tests that set recordNumber or update "编号" rely on.
    void addRecords(const std::vector<ArchiveRecord>& records) {
        std::optional<ArchiveStore> store = openArchive(path);
        ASSERT_TRUE(store);
        for (const ArchiveRecord& each : records) {
            ASSERT_TRUE(store->addRecord(each));
        }
    }

    // A status other than Built fails the test and shows the outcome's cause, but the statistics
    // that came back are still returned.
    PracticeStatistics gather() {
        StatisticsOutcome outcome = gatherStatistics(path, log);
        EXPECT_EQ(outcome.status, StatisticsStatus::Built) << outcome.cause;
        return outcome.statistics;
    }

    TemporaryFolder folder;
    // Declared after folder because members are built in declaration order, and folder must exist
    // before it can name the file.
    std::string path = folder.file("保存题库.edb");
    PracticeLog log;
};

const LocalDateTime kMarchFirst{2026, 3, 1, 9, 0, 0};
const LocalDateTime kMarchSecond{2026, 3, 2, 9, 0, 0};
const LocalDateTime kMarchFifth{2026, 3, 5, 18, 5, 7};

TEST_F(GatherStatisticsTest, CountsEachDayKindAndTestOfTheArchive) {
    // Expected by day: 1 March has three answers, two right, giving {3, 2}; 2 March has one wrong
    // answer, {1, 0}; 5 March has two right answers, {2, 2}. By kind, in the order Addition,
    // Subtraction, Multiplication, Division, Mixed, the two 2＋3 records and the undated 7＋1 give
    // Addition {3, 2}, so undated records still count by kind.
    addRecords({
        record("2＋3", kRight, kMarchFirst),
        record("2＋3", kWrong, kMarchFirst),
        record("(-3)×4", kRight, kMarchFirst),
        record("8÷2", kWrong, kMarchSecond),
        record("5－(-3)", kRight, kMarchFifth),
        record("(3＋5)×2", kRight, kMarchFifth),
        // Names a day, but not as the program writes dates: counted on no day.
        {"7＋1", "8", kRight, "2013年05月10日", "", "\x12"},
    });
    // 20 questions, 18 right, in 75 seconds, all answered; it must come back whole in
    // statistics.tests.
    const TestResult test{{2026, 3, 5, 10, 0, 0}, "20 题", 20, 18, 75, TestEnding::AllAnswered};
    ASSERT_EQ(saveTestResult(path, test).status, TestResultStatus::Done);

    const PracticeStatistics statistics = gather();

    // 3 and 4 March were not practised: no day, not a day of nothing.
    EXPECT_EQ(statistics.days, (std::vector<DayTally>{{day(2026, 3, 1), {3, 2}},
                                                      {day(2026, 3, 2), {1, 0}},
                                                      {day(2026, 3, 5), {2, 2}}}));
    EXPECT_EQ(statistics.undated, (Tally{1, 1}));
    // The six dated answers plus the undated one: 7 answered, 5 right.
    EXPECT_EQ(statistics.total(), (Tally{7, 5}));
    EXPECT_EQ(statistics.kinds,
              (std::array<Tally, questionKindCount>{Tally{3, 2}, Tally{1, 1}, Tally{1, 1},
                                                    Tally{1, 0}, Tally{1, 1}}));
    EXPECT_EQ(statistics.tests, std::vector<TestResult>{test});
}

TEST_F(GatherStatisticsTest, UnsavedRowsCountAndChangedRowsStandForTheirRecords) {
    addRecords({record("2＋3", kRight, kMarchFirst), record("4＋4", kWrong, kMarchFirst)});
    // Saved, then regraded: the row stands for its record, now right.
    log.appendRow("4＋4", "8", kRight, "\x12", kMarchFirst);
    // row(1) is the row just appended, as the tallies below bear out. Here it is the 4＋4 row,
    // marked changed and tied to record 2.
    log.row(1)[Column::SaveState] = save_state::changed;
    log.row(1).recordNumber = 2;
    // Its record since holds another question (the archive was cleared and
    // filled again), so the record counts as it is, and the row besides.
    log.appendRow("9÷3", "3", kRight, "\x12", kMarchSecond);
    log.row(1)[Column::SaveState] = save_state::changed;
    log.row(1).recordNumber = 1;
    // New rows count; rows saved already are the archive's.
    log.appendRow("6－1", "4", kWrong, "\x12", kMarchFifth);
    log.appendRow("6－2", "4", kRight, "\x12", kMarchFifth);
    // Marks 6－2 as saved, so only 6－1 of these two counts.
    log.row(1)[Column::SaveState] = save_state::saved;

    const PracticeStatistics statistics = gather();

    // On 1 March, 2＋3 is right and record 2 now counts as its right row, giving {2, 2}. On 2
    // March, the 9÷3 row is right, giving {1, 1}. Record 1 still holds 2＋3 and counts once, on 1
    // March. On 5 March, only the unsaved 6－1 counts, and it is wrong: {1, 0}.
    EXPECT_EQ(statistics.days, (std::vector<DayTally>{{day(2026, 3, 1), {2, 2}},
                                                      {day(2026, 3, 2), {1, 1}},
                                                      {day(2026, 3, 5), {1, 0}}}));
    EXPECT_EQ(statistics.kinds[kindIndex(QuestionKind::Addition)], (Tally{2, 2}));
    EXPECT_EQ(statistics.kinds[kindIndex(QuestionKind::Subtraction)], (Tally{1, 0}));
    EXPECT_EQ(statistics.kinds[kindIndex(QuestionKind::Division)], (Tally{1, 1}));
}

// After a clear numbers start again, so a row may keep the number of a record
// that since holds another answer to the same question: a record stands for
// a row only while it holds the row's question, day and time.
TEST_F(GatherStatisticsTest, ChangedRowStandsOnlyForTheRecordItWasSavedAs) {
    addRecords({record("7＋7", kWrong, kMarchSecond)});
    log.appendRow("7＋7", "14", kRight, "\x12", kMarchFirst);
    log.row(1)[Column::SaveState] = save_state::changed;
    log.row(1).recordNumber = 1;
    // The row is dated 1 March and the record 2 March, so both count: {1, 1} on 1 March and {1, 0}
    // on 2 March.
    const PracticeStatistics statistics = gather();
    EXPECT_EQ(statistics.days,
              (std::vector<DayTally>{{day(2026, 3, 1), {1, 1}}, {day(2026, 3, 2), {1, 0}}}));

    // The same day at another time is another answer too.
    log.row(1)[Column::Date] = formatDateTime(kMarchSecond).date;
    log.row(1)[Column::Time] = "10:00:00";
    // With the same date but 10:00 against 09:00, both still count, now on one day: {2, 1}.
    EXPECT_EQ(gather().days, (std::vector<DayTally>{{day(2026, 3, 2), {2, 1}}}));
}

TEST_F(GatherStatisticsTest, ManyRecordsOfOneQuestionAcrossDaysAddUp) {
    std::vector<ArchiveRecord> records;
    constexpr int kDays = 20;
    for (int i = 0; i < kDays; ++i) {
        // Days 20 + i % 12 give 20 to 31 December, so 12 distinct days. The minute i keeps each
        // moment apart.
        const LocalDateTime when{2025, 12, 20 + i % 12, 8, i, 0};
        // i = 0, 3, 6, 9, 12, 15 and 18 are wrong: 7 of 20, so addition is {20, 13}.
        // Multiplication is always right, {20, 20}, for a total of {40, 33}.
        records.push_back(record("1＋1", i % 3 == 0 ? kWrong : kRight, when));
        records.push_back(record("1×1", kRight, when));
    }
    addRecords(records);
    const PracticeStatistics statistics = gather();
    EXPECT_EQ(statistics.days.size(), 12u);
    EXPECT_EQ(statistics.total(), (Tally{40, 33}));
    EXPECT_EQ(statistics.kinds[kindIndex(QuestionKind::Addition)], (Tally{20, 13}));
    EXPECT_EQ(statistics.kinds[kindIndex(QuestionKind::Multiplication)], (Tally{20, 20}));
    int answered = 0;
    // Days come out in ascending day order.
    for (std::size_t i = 1; i < statistics.days.size(); ++i) {
        EXPECT_LT(statistics.days[i - 1].day, statistics.days[i].day);
    }
    for (const DayTally& each : statistics.days) {
        answered += each.tally.answered;
    }
    EXPECT_EQ(answered, 40);
}

TEST_F(GatherStatisticsTest, ADayNumberNoDateNamesCountsOnNoDay) {
    addRecords({record("2＋3", kRight, kMarchFirst), record("2＋4", kWrong, kMarchFirst),
                record("2＋5", kRight, kMarchSecond)});
    {
        // As only a program other than this one could have stored them.
        std::optional<ArchiveStore> store = openArchive(path);
        ASSERT_TRUE(store);
        // Writes day numbers straight into the stored rows. The date texts are left untouched, so
        // the result shows which field places a record.
        ASSERT_TRUE(sqlite::execute(store->database(),
                                    R"(UPDATE "存档" SET "日序" = 2000000000 WHERE "编号" = 1;
UPDATE "存档" SET "日序" = -2000000000 WHERE "编号" = 2)"));
    }
    const PracticeStatistics statistics = gather();
    // Records 1 (2＋3, right) and 2 (2＋4, wrong) still carry 1 March as text, yet they land in
    // undated {2, 1}. The stored day number, not the date text, decides the day.
    EXPECT_EQ(statistics.days, (std::vector<DayTally>{{day(2026, 3, 2), {1, 1}}}));
    EXPECT_EQ(statistics.undated, (Tally{2, 1}));
}

TEST(GatherStatisticsFailureTest, AnArchiveThatDoesNotOpenGivesItsCause) {
    TemporaryFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string notAnArchive = folder.file("other.edb");
    // The file exists but holds text, not an archive.
    testing_support::writeFile(notAnArchive, "题目,答案,批改\n");
    for (const std::string& path : {folder.file("missing.edb"), notAnArchive}) {
        // An empty log, so only the archive's failure shapes the outcome.
        const StatisticsOutcome outcome = gatherStatistics(path, PracticeLog());
        EXPECT_EQ(outcome.status, StatisticsStatus::OpenFailed) << path;
        EXPECT_FALSE(outcome.cause.empty()) << path;
        EXPECT_TRUE(outcome.statistics.days.empty()) << path;
    }
}

TEST(StatisticsFiguresTest, SumsBestDayAndWeakestKind) {
    PracticeStatistics statistics;
    statistics.days = {{10, {5, 5}}, {12, {8, 4}}, {13, {6, 5}}, {20, {9, 5}}};
    statistics.undated = {2, 1};
    // Answered: 5 + 8 + 6 + 9 plus 2 undated = 30; right: 5 + 4 + 5 + 5 + 1 = 20.
    EXPECT_EQ(statistics.total(), (Tally{30, 20}));
    // Both ends are included: days 12 and 13 give {8 + 6, 4 + 5}. Undated answers never fall
    // between any days, so 0 to 100 gives 28/19.
    EXPECT_EQ(statistics.between(11, 13), (Tally{14, 9}));
    EXPECT_EQ(statistics.between(14, 19), (Tally{}));
    EXPECT_EQ(statistics.between(0, 100), (Tally{28, 19}));

    // The most right answers; of equals the latest day.
    EXPECT_EQ(bestDay(statistics.days), (DayTally{20, {9, 5}}));
    // Day 3's share is 100%, but only right counts decide: days 3 and 7 tie at 4, and day 7 wins
    // even though day 5 comes after it in the list.
    EXPECT_EQ(bestDay({{3, {4, 4}}, {7, {9, 4}}, {5, {5, 3}}}), (DayTally{7, {9, 4}}));
    EXPECT_EQ(bestDay({}), std::nullopt);

    using Kinds = std::array<Tally, questionKindCount>;
    // 9/10 = 90%, 6/10 = 60%, 2/3 ≈ 67%; kinds without answers are skipped.
    EXPECT_EQ(weakestKind(Kinds{Tally{10, 9}, Tally{10, 6}, Tally{}, Tally{3, 2}, Tally{}}),
              QuestionKind::Subtraction);
    // 2/3 below 7/10: compared exactly, not by rounded percents.
    EXPECT_EQ(weakestKind(Kinds{Tally{10, 7}, Tally{}, Tally{}, Tally{}, Tally{3, 2}}),
              QuestionKind::Mixed);
    // Equal shares: of the weakest the first in order.
    EXPECT_EQ(weakestKind(Kinds{Tally{4, 4}, Tally{2, 1}, Tally{4, 2}, Tally{}, Tally{}}),
              QuestionKind::Subtraction);
    // 2/4 and 1/2 are equal, so no practised kind is weaker than another.
    EXPECT_EQ(weakestKind(Kinds{Tally{4, 2}, Tally{2, 1}, Tally{}, Tally{}, Tally{}}),
              std::nullopt);
    EXPECT_EQ(weakestKind(Kinds{Tally{4, 2}, Tally{}, Tally{}, Tally{}, Tally{}}), std::nullopt);

    // 50 questions in 200 seconds: 50 × 60 / 200 = 15.
    EXPECT_DOUBLE_EQ(questionsPerMinute({{}, "", 50, 48, 200, TestEnding::AllAnswered}), 15.0);
    // Zero seconds gives 3 × 60 = 180, as if the test took one second.
    EXPECT_DOUBLE_EQ(questionsPerMinute({{}, "", 3, 3, 0, TestEnding::AllAnswered}), 180.0);
}

TEST(StatisticsFiguresTest, TheLastSevenDaysEndToday) {
    const int today = day(2026, 3, 7);
    PracticeStatistics statistics;
    // One answer more on each day than on the one before, so each day's part in a sum shows.
    const std::vector<int> offsets = {-14, -13, -7, -6, 0, 1};
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // answered takes the values 1, 2, 4, 8, 16 and 32 for offsets −14 to +1.
        const int answered = 1 << i;
        statistics.days.push_back({today + offsets[i], {answered, answered}});
    }
    // 14 days ago is in neither week, nor is tomorrow; 13 and 7 days ago in the week before.
    EXPECT_EQ(recentWeeks(statistics, today),
              (RecentWeeks{Tally{8 + 16, 8 + 16}, Tally{2 + 4, 2 + 4}}));
    // From today + 7, the last seven days hold only tomorrow's 32, and the week before is today −
    // 6 to today: 8 + 16 = 24.
    EXPECT_EQ(recentWeeks(statistics, today + 7), (RecentWeeks{Tally{32, 32}, Tally{24, 24}}));
    EXPECT_EQ(recentWeeks({}, today), RecentWeeks{});
}

TEST(StatisticsFiguresTest, StoppedTestsAreNoResults) {
    const TestResult finished{{2026, 3, 1, 9, 0, 0}, "a", 20, 20, 75, TestEnding::AllAnswered};
    const TestResult timeUp{{2026, 3, 2, 9, 0, 0}, "a", 10, 9, 60, TestEnding::TimeUp};
    const TestResult stopped{{2026, 3, 3, 9, 0, 0}, "a", 5, 5, 5, TestEnding::Stopped};
    // Removes every Stopped result and keeps the others in their order.
    EXPECT_EQ(testsNotStopped({stopped, finished, stopped, timeUp}),
              (std::vector<TestResult>{finished, timeUp}));
    EXPECT_EQ(testsNotStopped({stopped}), std::vector<TestResult>{});
}

TEST(DateOfDayTest, UndoesDayNumber) {
    // The ends 100-01-01 and 9999-12-31, a leap day and two ordinary dates; time fields keep their
    // defaults on both sides.
    for (const LocalDateTime date :
         {LocalDateTime{1899, 12, 30}, LocalDateTime{2024, 2, 29}, LocalDateTime{100, 1, 1},
          LocalDateTime{9999, 12, 31}, LocalDateTime{2026, 3, 7}}) {
        EXPECT_EQ(dateOfDay(dayNumber(date)), date) << date.year;
    }
}

// 7 March 2026 is a Saturday; the Monday of its week is 2 March.
const int kToday = day(2026, 3, 7);

struct SpanCase {
    const char* name;
    ChartRange range;
    std::vector<DayTally> days;
    DaySpan span;
};

TEST(DailyChartTest, RangesCoverTheirDaysUpToToday) {
    const std::vector<DayTally> practised = {{kToday - 500, {1, 1}}, {kToday - 3, {2, 1}}};
    // All runs from the earliest practised day to today, or to the latest practised day if that is
    // later. With nothing practised, All is today alone.
    const std::vector<SpanCase> cases = {
        {"7 days", ChartRange::Week, practised, {kToday - 6, kToday}},
        {"30 days", ChartRange::Month, practised, {kToday - 29, kToday}},
        {"a year", ChartRange::Year, practised, {kToday - 364, kToday}},
        {"all", ChartRange::All, practised, {kToday - 500, kToday}},
        {"all, nothing practised", ChartRange::All, {}, {kToday, kToday}},
        {"all, dated ahead", ChartRange::All, {{kToday + 2, {1, 0}}}, {kToday, kToday + 2}},
    };
    for (const SpanCase& c : cases) {
        EXPECT_EQ(spanOf(c.range, kToday, c.days), c.span) << c.name;
    }
}

struct BarsCase {
    const char* name;
    DaySpan span;
    BarUnit unit;
    int yearsPerBar;
    std::size_t bars;
    // The first bar begins on the span's first day and the last ends on its last.
    int firstBarEnd;
    int lastBarStart;
};

TEST(DailyChartTest, LongerSpansHaveABarAWeekAMonthOrYears) {
    using enum BarUnit;
    const int monday = day(2026, 3, 2);
    const DaySpan fridayToTuesday{day(2024, 3, 1), day(2025, 9, 30)};
    const DaySpan everyDay{day(100, 1, 1), day(9999, 12, 31)};
    // Up to 366 days, one bar a day. At 367 days: 6 March 2025 (a Thursday) to Sunday 9 March is 4
    // days, the last bar is 6 days, and 357 days in between make 51 weeks, so 53 bars. Friday to
    // Tuesday is 579 days: 3 + 82 × 7 + 2, so 84 bars. In the all case, runs start at 99, 132, …,
    // 9999, giving 9900 / 33 + 1 = 301 bars.
    const std::vector<BarsCase> cases = {
        {"365 days", {kToday - 364, kToday}, Day, 1, 365, kToday - 364, kToday},
        {"366 days", {kToday - 365, kToday}, Day, 1, 366, kToday - 365, kToday},
        // Weeks from Monday to Sunday, the first and last cut to the span.
        {"367 days", {kToday - 366, kToday}, Week, 1, 53, day(2025, 3, 9), monday},
        {"Friday to Tuesday", fridayToTuesday, Week, 1, 84, day(2024, 3, 3), day(2025, 9, 29)},
        {"1830 days", {kToday - 1829, kToday}, Week, 1, 262, day(2021, 3, 7), monday},
        {"1831 days", {kToday - 1830, kToday}, Month, 1, 61, day(2021, 3, 31), day(2026, 3, 1)},
        {"26 years", {day(2000, 1, 15), kToday}, Month, 1, 315, day(2000, 1, 31), day(2026, 3, 1)},
        {"127 years", {day(1900, 1, 1), kToday}, Year, 1, 127, day(1900, 12, 31), day(2026, 1, 1)},
        // Every day a date text can name: runs of 33 years from a multiple of 33.
        {"all", everyDay, Year, 33, 301, day(131, 12, 31), day(9999, 1, 1)},
    };
    for (const BarsCase& c : cases) {
        // An empty day list, so no bar has answers and there are no runs.
        const DailyChart chart = dailyChart({}, c.span);
        EXPECT_EQ(chart.unit, c.unit) << c.name;
        EXPECT_EQ(chart.yearsPerBar, c.yearsPerBar) << c.name;
        ASSERT_EQ(chart.bars.size(), c.bars) << c.name;
        EXPECT_EQ(chart.bars.front().days, (DaySpan{c.span.first, c.firstBarEnd})) << c.name;
        EXPECT_EQ(chart.bars.back().days, (DaySpan{c.lastBarStart, c.span.last})) << c.name;
        EXPECT_TRUE(chart.runs.empty()) << c.name;
    }
}

TEST(DailyChartTest, BarsAddUpTheirDaysAndBarsWithoutAnswersBreakTheRuns) {
    const std::vector<DayTally> days = {{1, {1, 1}}, {2, {2, 1}}, {4, {3, 3}},
                                        {7, {1, 0}}, {8, {5, 4}}, {10, {2, 2}}};
    using Runs = std::vector<BarRun>;
    // Seven day bars, one for each of days 2 to 8; days 1 and 10 lie outside and drop out.
    const DailyChart byDays = dailyChart(days, {2, 8});
    std::vector<Tally> tallies;
    for (const ChartBar& bar : byDays.bars) {
        tallies.push_back(bar.tally);
    }
    EXPECT_EQ(tallies, (std::vector<Tally>{{2, 1}, {}, {3, 3}, {}, {}, {1, 0}, {5, 4}}));
    // Day 7 is {1, 0}: answered, though none right, so it still joins a run, bars 5 to 6.
    EXPECT_EQ(byDays.runs, (Runs{{0, 0}, {2, 2}, {5, 6}}));
    EXPECT_EQ(dailyChart(days, {1, 2}).runs, (Runs{{0, 1}}));
    EXPECT_EQ(dailyChart(days, {5, 6}).runs, Runs{});

    // Weeks: a Sunday and the Monday after fall in two bars, a Monday and a
    // Sunday in one; a week without answers breaks the line.
    const int sunday = day(2025, 3, 2);
    const std::vector<DayTally> practised = {
        {sunday - 20, {9, 9}}, {sunday, {4, 2}},       {sunday + 1, {6, 3}},  {sunday + 7, {10, 5}},
        {sunday + 22, {3, 3}}, {sunday + 400, {7, 7}}, {sunday + 401, {1, 1}}};
    // Monday 24 February 2025 to sunday + 399, a Sunday: 406 days, exactly 58 weekly bars. Days 20
    // before, and 400 and 401 after, fall outside.
    const DailyChart byWeeks = dailyChart(practised, {sunday - 6, sunday + 399});
    ASSERT_EQ(byWeeks.unit, BarUnit::Week);
    ASSERT_EQ(byWeeks.bars.size(), 58u);
    EXPECT_EQ(byWeeks.bars[0], (ChartBar{{sunday - 6, sunday}, {4, 2}}));
    // {6, 3} on Monday plus {10, 5} on the next Sunday.
    EXPECT_EQ(byWeeks.bars[1], (ChartBar{{sunday + 1, sunday + 7}, {16, 8}}));
    EXPECT_EQ(byWeeks.bars[2].tally, Tally{});
    EXPECT_EQ(byWeeks.bars[3], (ChartBar{{sunday + 15, sunday + 21}, {}}));
    EXPECT_EQ(byWeeks.bars[4].tally, (Tally{3, 3}));
    EXPECT_EQ(byWeeks.runs, (Runs{{0, 1}, {4, 4}}));

    const DailyChart byMonths = dailyChart(practised, {day(2020, 1, 1), sunday + 401});
    ASSERT_EQ(byMonths.unit, BarUnit::Month);
    // February holds the day 20 days before that Sunday; March that Sunday and the weeks after.
    const int february = 12 * 5 + 1;
    EXPECT_EQ(byMonths.bars[february], (ChartBar{{day(2025, 2, 1), day(2025, 2, 28)}, {9, 9}}));
    // March 2025 holds sunday, +1, +7 and +22: answered 4 + 6 + 10 + 3 = 23, right 2 + 3 + 5 + 3 =
    // 13.
    EXPECT_EQ(byMonths.bars[february + 1].tally, (Tally{23, 13}));
    // sunday + 400 and + 401 fall in April 2026, bar 61 + 14: {7, 7} + {1, 1}.
    EXPECT_EQ(byMonths.bars.back().tally, (Tally{8, 8}));
    EXPECT_EQ(byMonths.runs, (Runs{{february, february + 1}, {february + 14, february + 14}}));
}

// Keeps only the mark texts, so whole sequences compare at once.
std::vector<std::string> markTexts(const std::vector<AxisMark>& marks) {
    std::vector<std::string> texts;
    for (const AxisMark& mark : marks) {
        texts.push_back(mark.text);
    }
    return texts;
}

std::vector<std::string> markTexts(DaySpan span) {
    return markTexts(dailyChart({}, span).marks);
}

TEST(DailyChartTest, AxisNamesDaysMonthsOrYearsByTheLengthOfTheSpan) {
    using Texts = std::vector<std::string>;
    EXPECT_EQ(markTexts({kToday - 6, kToday}),
              (Texts{"3月1日", "3月2日", "3月3日", "3月4日", "3月5日", "3月6日", "3月7日"}));
    // A day a week, counted back from today.
    EXPECT_EQ(markTexts({kToday - 29, kToday}),
              (Texts{"2月7日", "2月14日", "2月21日", "2月28日", "3月7日"}));
    // The last mark sits on the last of the 30 bars, today.
    EXPECT_EQ(dailyChart({}, {kToday - 29, kToday}).marks.back(), (AxisMark{29, "3月7日"}));
    // 8 March 2025 to today is 365 day bars. The first mark is 1 April, 24 bars in; the first mark
    // and each January carry the year.
    EXPECT_EQ(markTexts({day(2025, 3, 8), kToday}),
              (Texts{"2025年4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月",
                     "2026年1月", "2月", "3月"}));
    EXPECT_EQ(dailyChart({}, {day(2025, 3, 8), kToday}).marks.front().bar,
              day(2025, 4, 1) - day(2025, 3, 8));
    // Every third month of eighteen, and every sixth of more, names months of
    // other years too, so each with its year.
    EXPECT_EQ(markTexts({day(2024, 10, 2), kToday}),
              (Texts{"2025年1月", "2025年4月", "2025年7月", "2025年10月", "2026年1月"}));
    EXPECT_EQ(markTexts({day(2024, 3, 1), day(2025, 9, 30)}),
              (Texts{"2024年7月", "2025年1月", "2025年7月"}));
    EXPECT_EQ(markTexts({day(2024, 1, 1), kToday}),
              (Texts{"2024年1月", "2024年7月", "2025年1月", "2025年7月", "2026年1月"}));
    EXPECT_EQ(markTexts({day(2016, 1, 1), kToday}),
              (Texts{"2016年", "2018年", "2020年", "2022年", "2024年", "2026年"}));
}

TEST(DailyChartTest, MarksStandUnderTheBarsOfTheirDays) {
    // Weeks from Monday 26 February 2024: 1 July falls in the nineteenth.
    const DailyChart byWeeks = dailyChart({}, {day(2024, 3, 1), day(2025, 9, 30)});
    // Bar 0 runs from 1 March 2024 to Sunday 3 March, and later bars begin on Mondays from 4
    // March. 1 July is 17 whole weeks after 4 March, so it falls in bar 18.
    EXPECT_EQ(byWeeks.marks.front(), (AxisMark{18, "2024年7月"}));
    const DailyChart byMonths = dailyChart({}, {day(2000, 1, 15), kToday});
    // Every fourth year of 27; 1 January 2000 lies before the span.
    EXPECT_EQ(byMonths.marks.front(), (AxisMark{4 * 12, "2004年"}));
    EXPECT_EQ(byMonths.marks.back(), (AxisMark{24 * 12, "2024年"}));
    const DailyChart byYears = dailyChart({}, {day(100, 1, 1), day(9999, 12, 31)});
    // Every 1238th year; 9904 lies in the run of 33 years from 9900.
    EXPECT_EQ(byYears.marks.back(), (AxisMark{297, "9904年"}));
}

// A chart axis keeps one of names alike and drops the others, so no span may
// give two marks the same name, nor two marks the same bar.
TEST(DailyChartTest, EverySpanHasMarksOfItsOwnUnderBarsOfTheirOwn) {
    constexpr int kLongest = 4000;
    // Start days include a leap day and the day after it. 4 starts × 4000 lengths make 16000
    // charts.
    for (const int first :
         {day(2023, 1, 1), day(2024, 2, 29), day(2024, 3, 1), day(2025, 10, 17)}) {
        for (int length = 1; length <= kLongest; ++length) {
            const DaySpan span{first, first + length - 1};
            const DailyChart chart = dailyChart({}, span);
            ASSERT_FALSE(chart.bars.empty());
            // However long the span, a chart never has more than 366 bars.
            ASSERT_LE(chart.bars.size(), 366u) << length;
            ASSERT_EQ(chart.bars.front().days.first, span.first) << length;
            ASSERT_EQ(chart.bars.back().days.last, span.last) << length;
            // Bars join with no gap or overlap: each begins the day after the one before it ends.
            for (std::size_t i = 1; i < chart.bars.size(); ++i) {
                ASSERT_EQ(chart.bars[i].days.first, chart.bars[i - 1].days.last + 1) << length;
            }
            std::set<std::string> names;
            for (std::size_t i = 0; i < chart.marks.size(); ++i) {
                ASSERT_TRUE(names.insert(chart.marks[i].text).second)
                    << length << ": " << chart.marks[i].text;
                ASSERT_GE(chart.marks[i].bar, 0) << length;
                ASSERT_LT(chart.marks[i].bar, static_cast<int>(chart.bars.size())) << length;
                if (i > 0) {
                    ASSERT_GT(chart.marks[i].bar, chart.marks[i - 1].bar) << length;
                }
            }
        }
    }
}

TEST(StatisticsWordsTest, PercentsRoundHalfUp) {
    // 2/3 = 66.7% gives 67%; 1/8 = 12.5% gives 13%; 199/200 = 99.5% gives 100%; 5/1000 = 0.5%
    // gives 1%; 4/1000 = 0.4% gives 0%.
    const std::vector<std::pair<Tally, std::string>> cases = {
        {{3, 2}, "67%"},      {{8, 1}, "13%"},   {{5, 0}, "0%"},   {{7, 7}, "100%"},
        {{200, 199}, "100%"}, {{1000, 5}, "1%"}, {{1000, 4}, "0%"}};
    for (const auto& [tally, text] : cases) {
        EXPECT_EQ(statistics_words::percent(tally), text) << tally.right << "/" << tally.answered;
    }
}

struct WeekCase {
    const char* name;
    Tally lastSeven;
    Tally sevenBefore;
    const char* words;
};

TEST(StatisticsWordsTest, TheLastWeekIsComparedWithTheWeekBefore) {
    // The difference is taken between the whole percents shown: 92 − 87 = 5, and 80 against 90
    // gives 10 lower.
    const std::vector<WeekCase> cases = {
        {"higher", {100, 92}, {100, 87}, "最近 7 天正确率 92%，比前一周高 5%"},
        {"lower", {50, 40}, {10, 9}, "最近 7 天正确率 80%，比前一周低 10%"},
        {"the same", {10, 9}, {20, 18}, "最近 7 天正确率 90%，与前一周持平"},
        // 91.6% and 92.4%: alike in the whole percents the sentence shows.
        {"alike once rounded", {1000, 916}, {1000, 924}, "最近 7 天正确率 92%，与前一周持平"},
        {"no week before", {4, 3}, {}, "最近 7 天正确率 75%，前一周没有练习，无从比较"},
        {"no recent week", {}, {8, 6}, "最近 7 天没有练习，前一周正确率 75%"},
        {"neither", {}, {}, "最近两周没有练习"},
    };
    for (const WeekCase& c : cases) {
        EXPECT_EQ(statistics_words::weekComparison({c.lastSeven, c.sevenBefore}), c.words)
            << c.name;
    }
}

TEST(StatisticsWordsTest, TotalsBestDayAndKinds) {
    namespace words = statistics_words;
    EXPECT_EQ(words::totals({130, 120}), "共做 130 题，答对 120 题，正确率 92%");
    EXPECT_EQ(words::totals({}), "还没有做过题");
    EXPECT_EQ(words::bestDay(DayTally{day(2026, 3, 5), {130, 120}}),
              "答对最多的一天：2026年3月5日，答对 120 题，共 130 题");
    EXPECT_EQ(words::bestDay(std::nullopt), "答对最多的一天：还没有");
    EXPECT_EQ(words::kindShare(QuestionKind::Addition, {200, 190}), "＋ 95%（200 题）");
    EXPECT_EQ(words::kindShare(QuestionKind::Mixed, {}), "混合 没有做过");

    using Kinds = std::array<Tally, questionKindCount>;
    EXPECT_EQ(words::weakestKind(Kinds{Tally{10, 9}, Tally{}, Tally{}, Tally{10, 7}, Tally{}}),
              "最弱的是 ÷，正确率 70%");
    EXPECT_EQ(words::weakestKind(Kinds{Tally{10, 9}, Tally{20, 18}, Tally{}, Tally{}, Tally{}}),
              "各类题的正确率一样");
    EXPECT_EQ(words::weakestKind(Kinds{Tally{}, Tally{}, Tally{3, 1}, Tally{}, Tally{}}),
              "只做过一类题，无从比较");
    EXPECT_EQ(words::weakestKind(Kinds{}), "还没有做过题");
}

TEST(StatisticsWordsTest, TestSpeedsToATenth) {
    namespace words = statistics_words;
    // One decimal with halves rounded up; a zero tenth is dropped, so 16.0 shows as 16 and 119.96
    // as 120.
    const std::vector<std::pair<double, std::string>> speeds = {
        {15.24, "15.2"}, {15.25, "15.3"}, {16.0, "16"}, {0.04, "0"}, {119.96, "120"}};
    for (const auto& [speed, text] : speeds) {
        EXPECT_EQ(words::perMinute(speed), text) << speed;
    }
    // 20 questions in 75 seconds is 16 a minute; 50 in 300 seconds is 10.
    const TestResult sixteen{{2026, 3, 1, 9, 0, 0}, "a", 20, 20, 75, TestEnding::AllAnswered};
    const TestResult ten{{2026, 3, 2, 9, 0, 0}, "a", 50, 40, 300, TestEnding::TimeUp};
    // Stopped after a few quick answers: the fastest of all, were it counted.
    const TestResult stopped{{2026, 3, 3, 9, 0, 0}, "a", 5, 5, 10, TestEnding::Stopped};
    // The most recent is ten, both the later date and the last in the list; the fastest of the
    // counted results is sixteen.
    EXPECT_EQ(words::testSpeeds({sixteen, ten}),
              "口算测验 2 次，最近一次每分钟 10 题，最快每分钟 16 题");
    EXPECT_EQ(words::testSpeeds({sixteen, ten, stopped}),
              "口算测验 2 次（另有 1 次中途结束，不计），最近一次每分钟 10 题，最快每分钟 16 题");
    EXPECT_EQ(words::testSpeeds({ten, stopped, stopped}),
              "口算测验 1 次（另有 2 次中途结束，不计），最近一次每分钟 10 题，最快每分钟 10 题");
    // When every result was stopped, a separate sentence replaces the counts and speeds.
    EXPECT_EQ(words::testSpeeds({stopped, stopped}), "口算测验 2 次，都是中途结束的，不计成绩");
    EXPECT_EQ(words::testSpeeds({}), "还没有口算测验成绩");
}

}  // namespace
}  // namespace xiaoxi
