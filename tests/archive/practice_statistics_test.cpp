#include "archive/practice_statistics.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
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

void PrintTo(const Tally& tally, std::ostream* out) {
    *out << tally.right << "/" << tally.answered;
}

void PrintTo(const DayTally& day, std::ostream* out) {
    *out << "day " << day.day << ": " << day.tally.right << "/" << day.tally.answered;
}

namespace {

using testing_support::TemporaryFolder;

constexpr char kRight[] = "√";
constexpr char kWrong[] = "×";

int day(int year, int month, int dayOfMonth) {
    return dayNumber({year, month, dayOfMonth});
}

ArchiveRecord record(const std::string& question, const char* mark, const LocalDateTime& when) {
    const DateTimeText stamp = formatDateTime(when);
    return {question, "1", mark, stamp.date, stamp.time, "\x12"};
}

struct KindCase {
    const char* question;
    std::optional<QuestionKind> kind;
};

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

class GatherStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        ASSERT_EQ(createEmptyArchive(path), CreateArchiveResult::Created);
    }

    void addRecords(const std::vector<ArchiveRecord>& records) {
        std::optional<ArchiveStore> store = openArchive(path);
        ASSERT_TRUE(store);
        for (const ArchiveRecord& each : records) {
            ASSERT_TRUE(store->addRecord(each));
        }
    }

    PracticeStatistics gather() {
        StatisticsOutcome outcome = gatherStatistics(path, log);
        EXPECT_EQ(outcome.status, StatisticsStatus::Built) << outcome.cause;
        return outcome.statistics;
    }

    TemporaryFolder folder;
    std::string path = folder.file("保存题库.edb");
    PracticeLog log;
};

const LocalDateTime kMarchFirst{2026, 3, 1, 9, 0, 0};
const LocalDateTime kMarchSecond{2026, 3, 2, 9, 0, 0};
const LocalDateTime kMarchFifth{2026, 3, 5, 18, 5, 7};

TEST_F(GatherStatisticsTest, CountsEachDayKindAndTestOfTheArchive) {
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
    const TestResult test{{2026, 3, 5, 10, 0, 0}, "20 题", 20, 18, 75, TestEnding::AllAnswered};
    ASSERT_EQ(saveTestResult(path, test).status, TestResultStatus::Done);

    const PracticeStatistics statistics = gather();

    // 3 and 4 March were not practised: no day, not a day of nothing.
    EXPECT_EQ(statistics.days, (std::vector<DayTally>{{day(2026, 3, 1), {3, 2}},
                                                      {day(2026, 3, 2), {1, 0}},
                                                      {day(2026, 3, 5), {2, 2}}}));
    EXPECT_EQ(statistics.undated, (Tally{1, 1}));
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
    log.row(1)[Column::SaveState] = save_state::saved;

    const PracticeStatistics statistics = gather();

    EXPECT_EQ(statistics.days, (std::vector<DayTally>{{day(2026, 3, 1), {2, 2}},
                                                      {day(2026, 3, 2), {1, 1}},
                                                      {day(2026, 3, 5), {1, 0}}}));
    EXPECT_EQ(statistics.kinds[kindIndex(QuestionKind::Addition)], (Tally{2, 2}));
    EXPECT_EQ(statistics.kinds[kindIndex(QuestionKind::Subtraction)], (Tally{1, 0}));
    EXPECT_EQ(statistics.kinds[kindIndex(QuestionKind::Division)], (Tally{1, 1}));
}

TEST_F(GatherStatisticsTest, ManyRecordsOfOneQuestionAcrossDaysAddUp) {
    std::vector<ArchiveRecord> records;
    constexpr int kDays = 20;
    for (int i = 0; i < kDays; ++i) {
        const LocalDateTime when{2025, 12, 20 + i % 12, 8, i, 0};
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
        ASSERT_TRUE(sqlite::execute(store->database(),
                                    R"(UPDATE "存档" SET "日序" = 2000000000 WHERE "编号" = 1;
UPDATE "存档" SET "日序" = -2000000000 WHERE "编号" = 2)"));
    }
    const PracticeStatistics statistics = gather();
    EXPECT_EQ(statistics.days, (std::vector<DayTally>{{day(2026, 3, 2), {1, 1}}}));
    EXPECT_EQ(statistics.undated, (Tally{2, 1}));
}

TEST(GatherStatisticsFailureTest, AnArchiveThatDoesNotOpenGivesItsCause) {
    TemporaryFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string notAnArchive = folder.file("other.edb");
    testing_support::writeFile(notAnArchive, "题目,答案,批改\n");
    for (const std::string& path : {folder.file("missing.edb"), notAnArchive}) {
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
    EXPECT_EQ(statistics.total(), (Tally{30, 20}));
    EXPECT_EQ(statistics.between(11, 13), (Tally{14, 9}));
    EXPECT_EQ(statistics.between(14, 19), (Tally{}));
    EXPECT_EQ(statistics.between(0, 100), (Tally{28, 19}));

    // The most right answers; of equals the latest day.
    EXPECT_EQ(bestDay(statistics.days), (DayTally{20, {9, 5}}));
    EXPECT_EQ(bestDay({{3, {4, 4}}, {7, {9, 4}}, {5, {5, 3}}}), (DayTally{7, {9, 4}}));
    EXPECT_EQ(bestDay({}), std::nullopt);

    using Kinds = std::array<Tally, questionKindCount>;
    EXPECT_EQ(weakestKind(Kinds{Tally{10, 9}, Tally{10, 6}, Tally{}, Tally{3, 2}, Tally{}}),
              QuestionKind::Subtraction);
    // 2/3 below 7/10: compared exactly, not by rounded percents.
    EXPECT_EQ(weakestKind(Kinds{Tally{10, 7}, Tally{}, Tally{}, Tally{}, Tally{3, 2}}),
              QuestionKind::Mixed);
    // Equal shares: of the weakest the first in order.
    EXPECT_EQ(weakestKind(Kinds{Tally{4, 4}, Tally{2, 1}, Tally{4, 2}, Tally{}, Tally{}}),
              QuestionKind::Subtraction);
    EXPECT_EQ(weakestKind(Kinds{Tally{4, 2}, Tally{2, 1}, Tally{}, Tally{}, Tally{}}),
              std::nullopt);
    EXPECT_EQ(weakestKind(Kinds{Tally{4, 2}, Tally{}, Tally{}, Tally{}, Tally{}}), std::nullopt);

    EXPECT_DOUBLE_EQ(questionsPerMinute({{}, "", 50, 48, 200, TestEnding::AllAnswered}), 15.0);
    EXPECT_DOUBLE_EQ(questionsPerMinute({{}, "", 3, 3, 0, TestEnding::AllAnswered}), 180.0);
}

TEST(DateOfDayTest, UndoesDayNumber) {
    for (const LocalDateTime date :
         {LocalDateTime{1899, 12, 30}, LocalDateTime{2024, 2, 29}, LocalDateTime{100, 1, 1},
          LocalDateTime{9999, 12, 31}, LocalDateTime{2026, 3, 7}}) {
        EXPECT_EQ(dateOfDay(dayNumber(date)), date) << date.year;
    }
}

const int kToday = day(2026, 3, 7);

struct SpanCase {
    const char* name;
    ChartRange range;
    std::vector<DayTally> days;
    DaySpan span;
};

TEST(DailyChartTest, RangesCoverTheirDaysUpToToday) {
    const std::vector<DayTally> practised = {{kToday - 500, {1, 1}}, {kToday - 3, {2, 1}}};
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

TEST(DailyChartTest, DaysWithoutAnswersBreakTheRuns) {
    const std::vector<DayTally> days = {{1, {1, 1}}, {2, {2, 1}}, {4, {3, 3}},
                                        {7, {1, 0}}, {8, {5, 4}}, {10, {2, 2}}};
    using Runs = std::vector<std::vector<DayTally>>;
    EXPECT_EQ(practisedRuns(days, {2, 8}),
              (Runs{{{2, {2, 1}}}, {{4, {3, 3}}}, {{7, {1, 0}}, {8, {5, 4}}}}));
    EXPECT_EQ(practisedRuns(days, {1, 2}), (Runs{{{1, {1, 1}}, {2, {2, 1}}}}));
    EXPECT_EQ(practisedRuns(days, {5, 6}), Runs{});
}

std::vector<std::string> markTexts(const std::vector<AxisMark>& marks) {
    std::vector<std::string> texts;
    for (const AxisMark& mark : marks) {
        texts.push_back(mark.text);
    }
    return texts;
}

TEST(DailyChartTest, AxisNamesDaysMonthsOrYearsByTheLengthOfTheSpan) {
    using Texts = std::vector<std::string>;
    EXPECT_EQ(markTexts(axisMarks({kToday - 6, kToday})),
              (Texts{"3月1日", "3月2日", "3月3日", "3月4日", "3月5日", "3月6日", "3月7日"}));
    // A day a week, counted back from today.
    EXPECT_EQ(markTexts(axisMarks({kToday - 29, kToday})),
              (Texts{"2月7日", "2月14日", "2月21日", "2月28日", "3月7日"}));
    EXPECT_EQ(axisMarks({kToday - 29, kToday}).back(), (AxisMark{kToday, "3月7日"}));
    EXPECT_EQ(markTexts(axisMarks({day(2025, 3, 8), kToday})),
              (Texts{"2025年4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月",
                     "2026年1月", "2月", "3月"}));
    EXPECT_EQ(axisMarks({day(2025, 3, 8), kToday}).front().day, day(2025, 4, 1));
    EXPECT_EQ(markTexts(axisMarks({day(2024, 11, 20), kToday})),
              (Texts{"2025年1月", "4月", "7月", "10月", "2026年1月"}));
    EXPECT_EQ(markTexts(axisMarks({day(2016, 1, 1), kToday})),
              (Texts{"2016年", "2018年", "2020年", "2022年", "2024年", "2026年"}));
}

TEST(StatisticsWordsTest, PercentsRoundHalfUp) {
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
        EXPECT_EQ(statistics_words::weekComparison(c.lastSeven, c.sevenBefore), c.words) << c.name;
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
    const std::vector<std::pair<double, std::string>> speeds = {
        {15.24, "15.2"}, {15.25, "15.3"}, {16.0, "16"}, {0.04, "0"}, {119.96, "120"}};
    for (const auto& [speed, text] : speeds) {
        EXPECT_EQ(words::perMinute(speed), text) << speed;
    }
    const std::vector<TestResult> tests = {
        {{2026, 3, 1, 9, 0, 0}, "a", 20, 20, 75, TestEnding::AllAnswered},
        {{2026, 3, 2, 9, 0, 0}, "a", 50, 40, 300, TestEnding::Stopped},
    };
    EXPECT_EQ(words::testSpeeds(tests), "口算测验 2 次，最近一次每分钟 10 题，最快每分钟 16 题");
    EXPECT_EQ(words::testSpeeds({}), "还没有口算测验成绩");
}

}  // namespace
}  // namespace xiaoxi
