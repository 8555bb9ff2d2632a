#include "archive/date_search.h"

#include <gtest/gtest.h>

#include "archive/archive_store.h"
#include "archive/date_input.h"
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
        std::int64_t number = store->recordCount().value_or(0);
        for (const std::string& date : dates) {
            ++number;
            const std::string question = "题" + std::to_string(number);
            ASSERT_TRUE(store->addRecord({question, "答" + std::to_string(number), "×", date,
                                          "8时30分", std::string("\x01\x00", 2)}));
        }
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

TEST_F(DateSearchTest, StartWithATimeOfDayLooksForThatTimeEachDay) {
    saveDates({"2013年5月7日", "2013年5月8日", "2013年5月7日8时", "2013年5月8日8时",
               "2013年5月9日8时", "2013年5月8日8时30分"});
    EXPECT_EQ(search({2013, 5, 7, 8, 0, 0}, day(2013, 5, 10)).status, SearchStatus::Found);
    EXPECT_EQ(listing(search({2013, 5, 7, 8, 0, 0}, {2013, 5, 9, 7, 59, 59})), "2:题4 1:题3 ");
    EXPECT_EQ(listing(search({2013, 5, 7, 8, 0, 0}, {2013, 5, 9, 8, 0, 0})), "3:题5 2:题4 1:题3 ");
    EXPECT_EQ(search({2013, 5, 7, 9, 0, 0}, day(2013, 5, 10)).status, SearchStatus::NothingFound);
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

TEST_F(DateSearchTest, UnopenableArchiveIsAnOpenFailure) {
    EXPECT_EQ(searchByDate(folder.file("无此文件.edb"), day(2013, 5, 7), day(2013, 5, 8)).status,
              SearchStatus::OpenFailed);
    std::optional<ArchiveStore> inUse = openArchive(path);
    ASSERT_TRUE(inUse);
    EXPECT_EQ(search(day(2013, 5, 7), day(2013, 5, 8)).status, SearchStatus::OpenFailed);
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

}  // namespace
}  // namespace xiaoxi
