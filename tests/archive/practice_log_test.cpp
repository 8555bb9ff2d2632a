/*
 * Tests for turning a local date and time into Chinese date and time texts, for reading those
 * texts back into a day number or a second of the day, and for the practice log table. The
 * round-trip tests walk whole years of days and every second of a day, so each accepted text must
 * name exactly one value. The table tests check that each appended row goes on top with its fixed
 * cells, and that sequence numbers always count down from the row total after appends, deletes and
 * clears.
 */
#include "archive/practice_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace xiaoxi {
namespace {

// The time text stops at its last nonzero part, so 14:00:00 gives "14时" and midnight gives an
// empty text; a nonzero second keeps the zero hour and minute in front of it, as in "0时0分7秒".
TEST(FormatDateTime, NamesTheTimeDownToItsLastPartThatIsNotZero) {
    struct Case {
        LocalDateTime when;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {{2026, 3, 7, 14, 30, 0}, "2026年3月7日", "14时30分"},
        {{2026, 3, 7, 0, 0, 0}, "2026年3月7日", ""},
        {{2026, 3, 7, 14, 0, 0}, "2026年3月7日", "14时"},
        {{2026, 3, 7, 14, 0, 5}, "2026年3月7日", "14时0分5秒"},
        {{2026, 3, 7, 9, 5, 3}, "2026年3月7日", "9时5分3秒"},
        {{2026, 3, 7, 0, 0, 7}, "2026年3月7日", "0时0分7秒"},
        {{2013, 12, 31, 0, 1, 0}, "2013年12月31日", "0时1分"},
        {{100, 1, 1, 23, 59, 59}, "100年1月1日", "23时59分59秒"},
    };
    for (const Case& c : cases) {
        const DateTimeText text = formatDateTime(c.when);
        EXPECT_EQ(text.date, c.date);
        EXPECT_EQ(text.time, c.time) << c.date;
    }
}

// Fills only year, month and day from a calendar day; the month and day go through unsigned
// because chrono keeps them in that type.
LocalDateTime dateOf(std::chrono::sys_days day) {
    const std::chrono::year_month_day date(day);
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

// Every day of the years around the zero day, of this century, and of the
// first and last years a date box reads.
TEST(DayNumber, EveryDateTextNamesItsDay) {
    using std::chrono::January;
    using std::chrono::year;
    // Day zero is 1899-12-30, so 1899-12-31 is day 1 and 1900-01-01 is day 2. The spans cover
    // 1900, which is not a leap year, and 2000, which is.
    const std::chrono::sys_days zero = year(1899) / 12 / 30;
    const std::pair<std::chrono::sys_days, std::chrono::sys_days> spans[] = {
        {year(1898) / January / 1, year(1901) / January / 1},
        {year(2000) / January / 1, year(2040) / January / 1},
        {year(100) / January / 1, year(101) / January / 1},
        {year(9999) / January / 1, year(10000) / January / 1},
    };
    for (const auto& [first, end] : spans) {
        // Each end is exclusive, so the last span stops on 9999-12-31.
        for (std::chrono::sys_days day = first; day < end; day += std::chrono::days(1)) {
            const LocalDateTime when = dateOf(day);
            const std::string text = formatDateTime(when).date;
            // ASSERT stops at the first bad day instead of reporting thousands of failures.
            ASSERT_EQ(dayNumber(when), (day - zero).count()) << text;
            ASSERT_EQ(dayNumberOfDateText(text), dayNumber(when)) << text;
        }
    }
}

// Only the exact output form is read: no leading zeros, full-width digits, other separators,
// spaces or trailing time, and no impossible dates such as 2013-02-29. Years must lie between 100
// and 9999.
TEST(DayNumber, TextsInAnyOtherFormNameNoDay) {
    for (const char* text :
         {"2013年05月10日", "2013年5月07日", "02013年5月7日", "２０１３年５月７日", "2013-5-7",
          "2013年5月7", "2013年5月7日 ", " 2013年5月7日", "2013年5月7日8时", "2013年2月29日",
          "2013年13月1日", "2013年0月1日", "2013年1月0日", "2013年1月32日", "99年12月31日",
          "0年1月1日", "10000年1月1日", "年月日", ""}) {
        EXPECT_EQ(dayNumberOfDateText(text), std::nullopt) << text;
    }
}

// Second 3725 gives hour 1, minute 2 and second 5, so the text is "1时2分5秒". Second 0 gives the
// empty text, which must read back as 0.
TEST(SecondOfDay, EveryTimeTextNamesItsSecond) {
    for (int second = 0; second < 24 * 60 * 60; ++second) {
        const std::string text =
            formatDateTime({2026, 3, 7, second / 3600, second / 60 % 60, second % 60}).time;
        ASSERT_EQ(secondOfDayOfTimeText(text), second) << text;
    }
}

// Texts that are not in the shortest form are rejected, such as "8时0分" for "8时" and "0时" for
// midnight, along with out-of-range parts.
TEST(SecondOfDay, TextsInAnyOtherFormNameNoTime) {
    for (const char* text : {"08时", "8时0分", "8时30分0秒", "0时", "0时0分", "8时05分", "24时",
                             "8时60分", "8时30分60秒", "8:30", "8时30", "时", "8时 ", "8秒"}) {
        EXPECT_EQ(secondOfDayOfTimeText(text), std::nullopt) << text;
    }
}

class PracticeLogTest : public ::testing::Test {
protected:
    void log(const std::string& mark) {
        // The length argument keeps the zero byte, which a plain literal would cut off.
        practice.appendRow("2＋3", "5", mark, std::string("\x9a\x00\x31", 3), when);
    }

    // Rows are numbered from 1 at the top, so this lists sequence numbers from newest to oldest.
    std::string numbers() const {
        std::string all;
        for (int i = 1; i <= practice.dataRowCount(); ++i) {
            all += practice.row(i)[Column::SeqNo] + " ";
        }
        return all;
    }

    PracticeLog practice;
    LocalDateTime when{2026, 3, 7, 9, 5, 3};
};

// The newest row's number equals the row count, and only that row has its mark highlighted.
TEST_F(PracticeLogTest, NewRowGoesOnTopWithItsFixedCells) {
    log("√");
    log("×");
    ASSERT_EQ(practice.dataRowCount(), 2);
    const LogRow& top = practice.row(1);
    EXPECT_EQ(top[Column::SeqNo], "2");
    EXPECT_EQ(top[Column::Question], "2＋3");
    EXPECT_EQ(top[Column::EqualsSign], "＝");
    EXPECT_EQ(top[Column::TypedAnswer], "5");
    EXPECT_EQ(top[Column::Mark], "×");
    EXPECT_EQ(top[Column::Date], "2026年3月7日");
    EXPECT_EQ(top[Column::Time], "9时5分3秒");
    EXPECT_EQ(top[Column::Remark], "");
    EXPECT_EQ(top[Column::SaveState], "1");
    EXPECT_TRUE(top.markHighlighted);
    EXPECT_FALSE(practice.row(2).markHighlighted);
    EXPECT_EQ(practice.row(2)[Column::SeqNo], "1");
}

TEST_F(PracticeLogTest, RecordKeepsEveryByteOfTheHeldAnswer) {
    log("√");
    EXPECT_EQ(practice.row(1)[Column::Record], std::string("\x9a\x00\x31", 3));
}

// A mark other than √ or × is still highlighted on the newest row.
TEST_F(PracticeLogTest, ExpectedTextAsMarkIsHighlighted) {
    log("12");
    EXPECT_TRUE(practice.row(1).markHighlighted);
}

// Deleting row 2 of five removes number 4, and the rows below move up to keep the count-down
// sequence.
TEST_F(PracticeLogTest, DeletingRenumbersFromTheTop) {
    for (int i = 0; i < 5; ++i) {
        log("√");
    }
    EXPECT_EQ(numbers(), "5 4 3 2 1 ");
    practice.deleteRow(2);
    EXPECT_EQ(numbers(), "4 3 2 1 ");
    log("√");
    EXPECT_EQ(numbers(), "5 4 3 2 1 ");
    practice.deleteRow(5);
    practice.deleteRow(1);
    EXPECT_EQ(numbers(), "3 2 1 ");
}

// After a clear, the next row is numbered 1 again instead of continuing from the old count.
TEST_F(PracticeLogTest, NumberingStartsAgainAfterAClear) {
    log("√");
    log("√");
    practice.clear();
    EXPECT_EQ(practice.dataRowCount(), 0);
    log("√");
    EXPECT_EQ(numbers(), "1 ");
}

TEST(HeaderTexts, NameTheTenColumns) {
    const char* expected[] = {"序号", "题目", "等于", "答案", "批改",
                              "日期", "时间", "备注", "存盘", "记录"};
    // Header texts are indexed from 0 to columnCount minus 1.
    for (int c = 0; c < columnCount; ++c) {
        EXPECT_EQ(headerTexts()[c], expected[c]);
    }
}

}  // namespace
}  // namespace xiaoxi
