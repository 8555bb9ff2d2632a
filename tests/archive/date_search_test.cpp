#include "archive/date_search.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>

#include "archive/archive_store.h"
#include "archive/date_input.h"
#include "archive/notebook.h"
#include "tests/archive/archive_test_support.h"

namespace xiaoxi {
namespace {

using testing_support::TemporaryFolder;

LocalDateTime day(int year, int month, int dayOfMonth) {
    return {year, month, dayOfMonth};
}

class DateSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        ASSERT_EQ(createEmptyArchive(path), CreateArchiveResult::Created);
    }

    // Saves records with these date texts; record j is question "题j".
    void saveDates(const std::vector<std::string>& dates) {
        std::optional<ArchiveStore> store = openArchive(path);
        ASSERT_TRUE(store);
        // One transaction, so that many records cost one write of the file.
        sqlite::Transaction transaction(store->database());
        ASSERT_TRUE(transaction.begun());
        std::int64_t number = store->recordCount().value_or(0);
        for (const std::string& date : dates) {
            ++number;
            const std::string question = "题" + std::to_string(number);
            ASSERT_TRUE(store->addRecord({question, "答" + std::to_string(number), "×", date,
                                          "8时30分", std::string("\x01\x00", 2)}));
        }
        ASSERT_TRUE(transaction.commit());
    }

    SearchOutcome search(const LocalDateTime& start, const LocalDateTime& end) const {
        return searchByDate(path, start, end);
    }

    // "number:question" of each row from the top.
    static std::string listing(const SearchOutcome& outcome) {
        std::string all;
        for (const LogRow& row : outcome.rows) {
            all += row[Column::SeqNo] + ":" + row[Column::Question] + " ";
        }
        return all;
    }

    TemporaryFolder folder;
    const std::string path = folder.file("保存题库.edb");
};

TEST_F(DateSearchTest, LastDayFirstAndLaterRecordsAboveEarlierOnes) {
    saveDates({"2013年5月6日", "2013年5月9日", "2013年5月7日", "2013年5月8日", "2013年5月7日"});
    const SearchOutcome found = search(day(2013, 5, 7), day(2013, 5, 8));
    EXPECT_EQ(found.status, SearchStatus::Found);
    EXPECT_EQ(listing(found), "3:题4 2:题5 1:题3 ");
}

TEST_F(DateSearchTest, RowsCarryTheRecordInTheGridColumns) {
    saveDates({"2013年5月7日"});
    const SearchOutcome found = search(day(2013, 5, 7), day(2013, 5, 7));
    ASSERT_EQ(found.rows.size(), 1u);
    const LogRow& row = found.rows.front();
    const std::array<std::string, columnCount> expected = {"1",       "题1",
                                                           "＝",      "答1",
                                                           "×",       "2013年5月7日",
                                                           "8时30分", "",
                                                           "",        std::string("\x01\x00", 2)};
    EXPECT_EQ(row.cells, expected);
    EXPECT_FALSE(row.markHighlighted);
    EXPECT_EQ(row.recordNumber, 1);
}

TEST_F(DateSearchTest, SameStartAndEndFindTheirDay) {
    saveDates({"2013年5月6日", "2013年5月7日", "2013年5月8日"});
    EXPECT_EQ(listing(search(day(2013, 5, 7), day(2013, 5, 7))), "1:题2 ");
}

TEST_F(DateSearchTest, DaysAreOrderedByTimeNotByText) {
    saveDates({"2013年9月30日", "2013年10月1日", "2012年12月31日", "2014年1月1日", "2013年1月1日",
               "2013年12月1日"});
    EXPECT_EQ(listing(search(day(2012, 12, 31), day(2014, 1, 1))),
              "6:题4 5:题6 4:题2 3:题1 2:题5 1:题3 ");
}

TEST_F(DateSearchTest, EndBeforeStartIsRefusedBeforeOpening) {
    saveDates({"2013年5月7日"});
    EXPECT_EQ(search(day(2013, 5, 9), day(2013, 5, 7)).status, SearchStatus::EndBeforeStart);
    EXPECT_EQ(searchByDate(folder.file("无此文件.edb"), day(2013, 5, 9), day(2013, 5, 7)).status,
              SearchStatus::EndBeforeStart);
    EXPECT_EQ(search({2013, 5, 7, 8, 0, 1}, {2013, 5, 7, 8, 0, 0}).status,
              SearchStatus::EndBeforeStart);
}

TEST_F(DateSearchTest, DateTextsMatchOnlyByteForByte) {
    saveDates({"2013年05月07日", "2013年5月07日", "2013年5月7日 ", "２０１３年５月７日", "2013-5-7",
               "2013年5月7"});
    const SearchOutcome found = search(day(2013, 5, 1), day(2013, 5, 31));
    EXPECT_EQ(found.status, SearchStatus::NothingFound);
    EXPECT_TRUE(found.rows.empty());
}

// The archive keeps a record's time apart from its date, so a time of day in
// start or end narrows no day of the range: the days run from start's day to
// end's day, and a date field with a time in it names no day.
TEST_F(DateSearchTest, TimesOfDayNarrowNoDayOfTheRange) {
    saveDates({"2013年5月6日", "2013年5月7日", "2013年5月8日", "2013年5月10日", "2013年5月7日8时",
               "2013年5月7日"});
    struct Case {
        LocalDateTime start;
        LocalDateTime end;
        const char* rows;
    };
    const Case cases[] = {
        {{2013, 5, 7, 8, 0, 0}, day(2013, 5, 9), "3:题3 2:题6 1:题2 "},
        {{2013, 5, 7, 23, 59, 59}, {2013, 5, 8, 0, 0, 0}, "3:题3 2:题6 1:题2 "},
        {{2013, 5, 7, 8, 0, 0}, {2013, 5, 10, 0, 0, 1}, "4:题4 3:题3 2:题6 1:题2 "},
        {{2013, 5, 6, 23, 0, 0}, {2013, 5, 6, 23, 0, 0}, "1:题1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(canonicalDateText(c.start) + " to " + canonicalDateText(c.end));
        const SearchOutcome found = search(c.start, c.end);
        EXPECT_EQ(found.status, SearchStatus::Found);
        EXPECT_EQ(listing(found), c.rows);
    }
}

TEST_F(DateSearchTest, EndWithATimeOfDayTakesInItsDay) {
    saveDates({"2013年5月7日", "2013年5月8日"});
    EXPECT_EQ(listing(search(day(2013, 5, 7), {2013, 5, 7, 23, 59, 59})), "1:题1 ");
    EXPECT_EQ(listing(search(day(2013, 5, 7), {2013, 5, 8, 0, 0, 1})), "2:题2 1:题1 ");
}

TEST_F(DateSearchTest, NothingFoundInAnEmptyArchiveOrOutsideTheRange) {
    EXPECT_EQ(search(day(2013, 5, 7), day(2013, 5, 8)).status, SearchStatus::NothingFound);
    saveDates({"2013年5月6日", "2013年5月9日"});
    EXPECT_EQ(search(day(2013, 5, 7), day(2013, 5, 8)).status, SearchStatus::NothingFound);
}

TEST_F(DateSearchTest, UnopenableArchiveIsAnOpenFailureWithItsCause) {
    const SearchOutcome ofMissing =
        searchByDate(folder.file("无此文件.edb"), day(2013, 5, 7), day(2013, 5, 8));
    EXPECT_EQ(ofMissing.status, SearchStatus::OpenFailed);
    EXPECT_EQ(ofMissing.cause, "open archive: file is missing");
    std::optional<ArchiveStore> inUse = openArchive(path);
    ASSERT_TRUE(inUse);
    const SearchOutcome ofInUse = search(day(2013, 5, 7), day(2013, 5, 8));
    EXPECT_EQ(ofInUse.status, SearchStatus::OpenFailed);
    EXPECT_EQ(ofInUse.cause, "open archive: in use by another program");
}

// Every page past the archive's layout and the roots of its tables and indexes
// is overwritten with zeros, which SQLite finds only when it reads records.
TEST_F(DateSearchTest, DamagedArchiveIsAReadFailureWithSQLitesMessage) {
    saveDates(std::vector<std::string>(2000, "2013年5月7日"));
    const std::optional<std::int64_t> lastRoot =
        testing_support::readInteger(path, "SELECT max(rootpage) FROM sqlite_schema");
    ASSERT_TRUE(lastRoot);
    std::string bytes = testing_support::fileBytes(path);
    const std::size_t pageBytes =
        static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
    const auto pagesKept = static_cast<std::size_t>(*lastRoot);
    ASSERT_GT(bytes.size(), pagesKept * pageBytes);
    std::fill(bytes.begin() + pagesKept * pageBytes, bytes.end(), '\0');
    testing_support::writeFile(path, bytes);

    for (const auto& [start, end] : std::vector<std::pair<LocalDateTime, LocalDateTime>>{
             {day(2013, 5, 7), day(2013, 5, 7)}, {day(100, 1, 1), day(9999, 12, 31)}}) {
        SCOPED_TRACE(canonicalDateText(start) + " to " + canonicalDateText(end));
        const SearchOutcome found = search(start, end);
        EXPECT_EQ(found.status, SearchStatus::ReadFailed);
        EXPECT_TRUE(found.rows.empty());
        EXPECT_NE(found.cause.find(sqlite3_errstr(SQLITE_CORRUPT)), std::string::npos)
            << found.cause;
    }
    // The records were saved wrong, so the notebook reads the damaged pages too.
    const NotebookOutcome notebook = buildNotebook(path, PracticeLog{});
    EXPECT_EQ(notebook.status, NotebookStatus::ReadFailed);
    EXPECT_NE(notebook.cause.find(sqlite3_errstr(SQLITE_CORRUPT)), std::string::npos)
        << notebook.cause;
}

TEST_F(DateSearchTest, SearchLeavesTheArchiveClosed) {
    saveDates({"2013年5月7日"});
    ASSERT_EQ(search(day(2013, 5, 7), day(2013, 5, 7)).status, SearchStatus::Found);
    EXPECT_TRUE(openArchive(path));
    ASSERT_EQ(search(day(2013, 5, 8), day(2013, 5, 8)).status, SearchStatus::NothingFound);
    EXPECT_TRUE(openArchive(path));
}

// The cells of the rows, without their numbers, which depend on the count.
std::vector<std::array<std::string, columnCount>> unnumbered(const std::vector<LogRow>& rows) {
    std::vector<std::array<std::string, columnCount>> cells;
    for (const LogRow& row : rows) {
        cells.push_back(row.cells);
        cells.back()[columnIndex(Column::SeqNo)].clear();
    }
    return cells;
}

TEST_F(DateSearchTest, CenturiesFindWhatTheirDaysFind) {
    saveDates({"100年1月1日", "2013年5月7日", "1899年12月30日", "9999年12月31日", "2013年5月7日",
               "1000年2月29日", "1000年3月1日", "99年12月31日", "10000年1月1日"});
    const SearchOutcome all = search(day(100, 1, 1), {9999, 12, 31, 23, 59, 59});
    EXPECT_EQ(listing(all), "6:题4 5:题5 4:题2 3:题3 2:题7 1:题1 ");

    const SearchOutcome oneDay = search(day(2013, 5, 7), day(2013, 5, 7));
    ASSERT_EQ(all.rows.size(), 6u);
    EXPECT_EQ(unnumbered(oneDay.rows), unnumbered({all.rows.begin() + 1, all.rows.begin() + 3}));
    EXPECT_EQ(listing(search(day(1899, 12, 30), day(1899, 12, 30))), "1:题3 ");
}

std::chrono::sys_days dayOf(const LocalDateTime& when) {
    return std::chrono::year_month_day{std::chrono::year(when.year),
                                       std::chrono::month(static_cast<unsigned>(when.month)),
                                       std::chrono::day(static_cast<unsigned>(when.day))};
}

// The rows a search must give, found the plain way: every day from start's day
// to end's day, the last day first, and on each the records whose date text is
// the day's date text, the later first. Record j has the date text
// dates[j - 1]; each row is listed as its number, question, date text and
// record number.
std::string referenceListing(const std::vector<std::string>& dates, const LocalDateTime& start,
                             const LocalDateTime& end) {
    std::map<std::string, std::vector<std::size_t>> recordsOfText;
    for (std::size_t j = dates.size(); j >= 1; --j) {
        recordsOfText[dates[j - 1]].push_back(j);
    }
    std::vector<std::size_t> bottomUp;
    for (std::chrono::sys_days date = dayOf(start); date <= dayOf(end);
         date += std::chrono::days(1)) {
        const std::chrono::year_month_day ymd(date);
        const LocalDateTime when{static_cast<int>(ymd.year()),
                                 static_cast<int>(static_cast<unsigned>(ymd.month())),
                                 static_cast<int>(static_cast<unsigned>(ymd.day()))};
        const auto found = recordsOfText.find(formatDateTime(when).date);
        if (found != recordsOfText.end()) {
            // Later records above earlier ones, so below them when listing from the bottom.
            bottomUp.insert(bottomUp.end(), found->second.rbegin(), found->second.rend());
        }
    }
    std::string all;
    for (std::size_t row = 0; row < bottomUp.size(); ++row) {
        const std::size_t record = bottomUp[bottomUp.size() - 1 - row];
        all += std::to_string(bottomUp.size() - row) + ":题" + std::to_string(record) + "@" +
               dates[record - 1] + "#" + std::to_string(record) + " ";
    }
    return all;
}

std::string listingWithDates(const SearchOutcome& outcome) {
    std::string all;
    for (const LogRow& row : outcome.rows) {
        all += row[Column::SeqNo] + ":" + row[Column::Question] + "@" + row[Column::Date] + "#" +
               std::to_string(row.recordNumber) + " ";
    }
    return all;
}

std::string dayText(int year, int month, int dayOfMonth, const std::string& timeOfDay = "") {
    return std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(dayOfMonth) +
           "日" + timeOfDay;
}

// Date texts of every kind a search meets, saved in no order of time: days
// saved several times over, days whose texts sort apart from their order in
// time, three- and four-digit years, times of day, dates that are no days, and
// texts that name a day but not in its canonical form.
std::vector<std::string> mixedDates() {
    std::vector<std::string> dates;
    for (int dayOfMonth = 28; dayOfMonth <= 31; ++dayOfMonth) {
        dates.insert(dates.end(), 2, dayText(2012, 12, dayOfMonth));
        dates.push_back(dayText(2012, 12, dayOfMonth, "8时30分"));
    }
    for (int dayOfMonth = 1; dayOfMonth <= 4; ++dayOfMonth) {
        dates.insert(dates.end(), 2, dayText(2013, 1, dayOfMonth));
        dates.push_back(dayText(2013, 1, dayOfMonth, "8时30分"));
    }
    for (const std::string& date :
         {dayText(2013, 2, 27), dayText(2013, 2, 28), dayText(2013, 3, 1), dayText(2012, 2, 29),
          dayText(2013, 9, 30), dayText(2013, 10, 1), dayText(2013, 10, 10), dayText(2013, 1, 10),
          dayText(999, 12, 30), dayText(999, 12, 31), dayText(1000, 1, 1), dayText(1000, 1, 2)}) {
        dates.insert(dates.end(), 2, date);
    }
    for (int year = 2001; year <= 2030; ++year) {
        dates.push_back(dayText(year, 6, 15));
    }
    const std::vector<std::string> others = {"2013年2月29日",
                                             "99年12月31日",
                                             "10000年1月1日",
                                             "2013年1月1日8时",
                                             "2013年1月1日8时30分15秒",
                                             "2013年1月1日0时",
                                             "2013年1月1日8时30分0秒",
                                             "2013年1月1日08时30分",
                                             "2013年01月01日",
                                             "２０１３年１月１日",
                                             "2013-1-1",
                                             "2013年1月1日 ",
                                             " 2013年1月1日",
                                             "2013年1月1",
                                             "",
                                             "2013年1月1日8时30分x",
                                             "2013年13月1日",
                                             "2013年1月32日",
                                             "2013年1月0日",
                                             "02013年1月1日"};
    dates.insert(dates.end(), others.begin(), others.end());
    std::shuffle(dates.begin(), dates.end(), std::mt19937(20130507));
    return dates;
}

// Short ranges and ranges of decades and centuries must give the rows of the
// plain day-by-day search, whatever the order the records were saved in.
TEST_F(DateSearchTest, MixedArchiveGivesTheRowsOfADayByDaySearch) {
    const std::vector<std::string> dates = mixedDates();
    saveDates(dates);
    const std::vector<std::pair<LocalDateTime, LocalDateTime>> ranges = {
        {day(2012, 12, 29), day(2013, 1, 3)},
        {{2012, 12, 29, 8, 30, 0}, {2013, 1, 3, 8, 30, 0}},
        {{2012, 12, 29, 8, 30, 0}, {2013, 1, 3, 8, 29, 59}},
        {day(2013, 2, 27), day(2013, 3, 1)},
        {day(999, 12, 30), {1000, 1, 1, 23, 59, 59}},
        {{2013, 1, 1, 8, 0, 0}, {2013, 1, 1, 8, 0, 0}},
        {day(2013, 9, 1), day(2013, 10, 31)},
        {day(2000, 1, 1), day(2030, 12, 31)},
        {{2000, 1, 1, 8, 30, 0}, {2030, 12, 31, 23, 59, 59}},
        {day(990, 1, 1), day(1030, 1, 1)},
        {day(2012, 2, 29), day(2040, 2, 29)},
    };
    for (const auto& [start, end] : ranges) {
        SCOPED_TRACE(canonicalDateText(start) + " to " + canonicalDateText(end));
        const SearchOutcome found = search(start, end);
        const std::string expected = referenceListing(dates, start, end);
        EXPECT_EQ(found.status,
                  expected.empty() ? SearchStatus::NothingFound : SearchStatus::Found);
        EXPECT_EQ(listingWithDates(found), expected);
    }
}

// Saved in the order of time, each day's records together, as a program saves
// them day by day, so that the records of the range lie next to each other.
TEST_F(DateSearchTest, ArchiveSavedInTimeOrderGivesTheRowsOfADayByDaySearch) {
    std::vector<std::string> dates;
    std::chrono::sys_days date{std::chrono::year(2010) / 1 / 1};
    for (int record = 0; record < 200; ++record, date += std::chrono::days(record % 3 == 0)) {
        const std::chrono::year_month_day ymd(date);
        dates.push_back(dayText(static_cast<int>(ymd.year()),
                                static_cast<int>(static_cast<unsigned>(ymd.month())),
                                static_cast<int>(static_cast<unsigned>(ymd.day()))));
    }
    saveDates(dates);
    for (const auto& [start, end] : std::vector<std::pair<LocalDateTime, LocalDateTime>>{
             {day(2010, 1, 1), day(2010, 1, 31)}, {day(2000, 1, 1), day(2099, 12, 31)}}) {
        SCOPED_TRACE(canonicalDateText(start) + " to " + canonicalDateText(end));
        EXPECT_EQ(listingWithDates(search(start, end)), referenceListing(dates, start, end));
    }
}

// An archive saved by the program's first layout finds the same rows once it
// is upgraded, which the first search does on opening it.
TEST(FirstLayoutSearchTest, GivesTheRowsOfADayByDaySearchOnceUpgraded) {
    TemporaryFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("保存题库.edb");
    const std::vector<std::string> dates = mixedDates();
    std::vector<ArchiveRecord> records;
    for (std::size_t j = 1; j <= dates.size(); ++j) {
        records.push_back({"题" + std::to_string(j), "答" + std::to_string(j), "×", dates[j - 1],
                           "8时30分", std::string("\x01\x00", 2)});
    }
    ASSERT_TRUE(testing_support::makeFirstLayoutArchive(path, records));
    for (const auto& [start, end] : std::vector<std::pair<LocalDateTime, LocalDateTime>>{
             {day(2012, 12, 29), day(2013, 1, 3)},
             {day(999, 12, 30), {1000, 1, 1, 23, 59, 59}},
             {day(100, 1, 1), day(9999, 12, 31)}}) {
        SCOPED_TRACE(canonicalDateText(start) + " to " + canonicalDateText(end));
        EXPECT_EQ(listingWithDates(searchByDate(path, start, end)),
                  referenceListing(dates, start, end));
    }
    EXPECT_EQ(testing_support::readAllRecords(path), records);
}

}  // namespace
}  // namespace xiaoxi
