/*
 * Checks parseDateInput against a table of typed texts, each paired with the text
 * canonicalDateText gives for the parse, or with an empty text when the parse must fail. The cases
 * fall into suites of separators, times of day, calendar limits, runs of digits, and full-width or
 * stray text. Two plain tests then show that readDateTime takes the 1899年12月30日 date that
 * parseDateInput refuses, and that it fills every field.
 */
#include "archive/date_input.h"

#include <gtest/gtest.h>

#include <ostream>

namespace xiaoxi {
namespace {

// One table row: what a user types and what the date box should then show.
struct DateCase {
    const char* typed;
    const char* shown;  // the canonical text, empty when the text does not parse

    // Lets gtest name a failing case by its typed text rather than printing the struct's raw
    // bytes.
    friend void PrintTo(const DateCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }
};

class DateInputTest : public ::testing::TestWithParam<DateCase> {};

// A failed parse is compared as the empty text, so a case that must be refused expects an empty
// shown text.
TEST_P(DateInputTest, ShowsTheCanonicalTextOrNothing) {
    const std::optional<LocalDateTime> parsed = parseDateInput(GetParam().typed);
    EXPECT_EQ(parsed ? canonicalDateText(*parsed) : std::string(), GetParam().shown)
        << GetParam().typed;
}

// Any of -, /, ., : or the 年月日 characters may part the fields, even mixed, and leading zeros
// vanish from the shown text. One trailing separator or space is taken. A space as separator, a
// missing day, a doubled separator or 日, a leading space and 号 in place of 日 are refused.
INSTANTIATE_TEST_SUITE_P(
    Separators, DateInputTest,
    ::testing::Values(DateCase{"2013-5-7", "2013年5月7日"}, DateCase{"2013/5/7", "2013年5月7日"},
                      DateCase{"2013.5.7", "2013年5月7日"}, DateCase{"2013:5:7", "2013年5月7日"},
                      DateCase{"2013年5月7日", "2013年5月7日"},
                      DateCase{"2013-05-07", "2013年5月7日"},
                      DateCase{"2013年5/7日", "2013年5月7日"},
                      DateCase{"2013-5-7-", "2013年5月7日"}, DateCase{"2013-5-7 ", "2013年5月7日"},
                      DateCase{"2013 5 7", ""}, DateCase{"2013-5", ""}, DateCase{"2013--5-7", ""},
                      DateCase{"2013-5-7日日", ""}, DateCase{" 2013-5-7", ""},
                      DateCase{"2013年5月7号", ""}));

// A time of midnight shows nothing, while 0:0:7 keeps every part and 8:30 drops its zero seconds.
// One trailing colon or 秒 is taken. A fourth part, a lone 分, am, hour 24, and minute or second 60
// are refused.
INSTANTIATE_TEST_SUITE_P(
    TimeOfDay, DateInputTest,
    ::testing::Values(DateCase{"2013-5-7 8:30", "2013年5月7日8时30分"},
                      DateCase{"2013年5月7日8时", "2013年5月7日8时"},
                      DateCase{"2013年5月7日8时30分15秒", "2013年5月7日8时30分15秒"},
                      DateCase{"2013-5-7 8:30:15", "2013年5月7日8时30分15秒"},
                      DateCase{"2013-5-7 0:0:7", "2013年5月7日0时0分7秒"},
                      DateCase{"2013-5-7 00:00:00", "2013年5月7日"},
                      DateCase{"2013-5-7 14", "2013年5月7日14时"},
                      DateCase{"2013-5-7 8:30:", "2013年5月7日8时30分"},
                      DateCase{"2013-5-7 23:59:59秒", "2013年5月7日23时59分59秒"},
                      DateCase{"2013-5-7 8:30:15:", ""}, DateCase{"2013-5-7 8分", ""},
                      DateCase{"2013-5-7 8:30am", ""}, DateCase{"2013-5-7 24:00", ""},
                      DateCase{"2013-5-7 8:60", ""}, DateCase{"2013-5-7 8:30:60", ""}));

// 29 February exists in 2012 and 2000 but not in 1900 or 2013. Years 100 to 9999 are taken and 99
// is refused. 1899-12-30 with no time is refused, though one second past its midnight, or the day
// before, is taken.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DateInputTest,
    ::testing::Values(DateCase{"2013-2-30", ""}, DateCase{"2013-2-29", ""},
                      DateCase{"2012-2-29", "2012年2月29日"}, DateCase{"1900-2-29", ""},
                      DateCase{"2000-2-29", "2000年2月29日"}, DateCase{"2013-4-31", ""},
                      DateCase{"2013-13-1", ""}, DateCase{"2013-0-1", ""}, DateCase{"2013-1-0", ""},
                      DateCase{"100-1-1", "100年1月1日"}, DateCase{"99-12-31", ""},
                      DateCase{"9999-12-31 23:59:59", "9999年12月31日23时59分59秒"},
                      DateCase{"1899-12-30", ""},
                      DateCase{"1899-12-30 0:0:1", "1899年12月30日0时0分1秒"},
                      DateCase{"1899-12-29", "1899年12月29日"}));

// 2013057 gives 5月7日 but 2013571 is refused, and a run of 15 digits is refused. Extra leading
// digits shift into later fields: 12013-5-7 shows 1201年3月5日7时.
INSTANTIATE_TEST_SUITE_P(
    DigitsWithoutSeparators, DateInputTest,
    ::testing::Values(DateCase{"20130507", "2013年5月7日"}, DateCase{"2013057", "2013年5月7日"},
                      DateCase{"2013571", ""}, DateCase{"201305070830", "2013年5月7日8时30分"},
                      DateCase{"20130507083015", "2013年5月7日8时30分15秒"},
                      DateCase{"201305070830150", ""}, DateCase{"12013-5-7", "1201年3月5日7时"}));

// Full-width digits, separators, space and colon read like their ASCII forms. Letters of either
// width, the empty text, the bare 年月日 characters, a trailing letter and stray trailing bytes are
// refused.
INSTANTIATE_TEST_SUITE_P(
    FullWidthAndOtherText, DateInputTest,
    ::testing::Values(DateCase{"２０１３年５月７日", "2013年5月7日"},
                      DateCase{"２０１３－５－７", "2013年5月7日"},
                      DateCase{"２０１３／５／７　８：３０", "2013年5月7日8时30分"},
                      DateCase{"２０１３．５．７", "2013年5月7日"}, DateCase{"abc", ""},
                      DateCase{"ａｂｃ", ""}, DateCase{"", ""}, DateCase{"年月日", ""},
                      DateCase{"2013-5-7x", ""}, DateCase{"2013\xEF\xBC", ""}));

// readDateTime reads the midnight of 1899年12月30日, and canonicalDateText gives that text back
// unchanged.
TEST(ReadDateTime, ReadsTheZeroDateThatTheDateBoxesRefuse) {
    const std::optional<LocalDateTime> zero = readDateTime("1899年12月30日");
    ASSERT_TRUE(zero);
    EXPECT_EQ(canonicalDateText(*zero), "1899年12月30日");
    EXPECT_FALSE(parseDateInput("1899年12月30日"));
}

// Each of the six fields is checked on its own, so a field shifted into its neighbour would show.
TEST(ReadDateTime, GivesEveryPart) {
    const std::optional<LocalDateTime> when = readDateTime("2013-5-7 8:30:15");
    ASSERT_TRUE(when);
    EXPECT_EQ(when->year, 2013);
    EXPECT_EQ(when->month, 5);
    EXPECT_EQ(when->day, 7);
    EXPECT_EQ(when->hour, 8);
    EXPECT_EQ(when->minute, 30);
    EXPECT_EQ(when->second, 15);
}

}  // namespace
}  // namespace xiaoxi
