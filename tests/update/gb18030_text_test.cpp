#include "update/gb18030_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

namespace xiaoxi {
namespace {

using namespace std::string_view_literals;

struct ConversionCase {
    const char* name;
    std::string_view utf8;
    std::string_view gb18030;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const ConversionCase& row, std::ostream* os) {
    *os << row.name;
}

class Gb18030ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Gb18030ConversionTest, ConvertsValidUtf8) {
    const Gb18030Conversion converted = utf8ToGb18030(GetParam().utf8);
    EXPECT_EQ(converted.text, GetParam().gb18030);
    EXPECT_EQ(converted.cause, "");
}

const ConversionCase kConversionCases[] = {
    {"Empty", "", ""},
    {"Ascii", "<b>1.01</b>", "<b>1.01</b>"},
    {"VersionText", "晓溪数学练习1.01",
     "\xCF\xFE\xCF\xAA\xCA\xFD\xD1\xA7\xC1\xB7\xCF\xB0"
     "1.01"},
    // Two UTF-8 bytes that become four: the most the conversion grows a text.
    {"FirstNonAscii", "\u0080\u0080", "\x81\x30\x81\x30\x81\x30\x81\x30"},
    {"BeyondTheBasicPlane", "\U0001F600", "\x94\x39\xFC\x36"},
    {"ZeroBytesCarried", "晓\0a\0"sv, "\xCF\xFE\0a\0"sv},
};

INSTANTIATE_TEST_SUITE_P(Valid, Gb18030ConversionTest, ::testing::ValuesIn(kConversionCases),
                         [](const ::testing::TestParamInfo<ConversionCase>& row) {
                             return std::string(row.param.name);
                         });

struct InvalidCase {
    const char* name;
    std::string_view utf8;
    // Counted from the start of the invalid part.
    std::size_t offset = 0;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const InvalidCase& row, std::ostream* os) {
    *os << row.name;
}

class Gb18030InvalidTest : public ::testing::TestWithParam<InvalidCase> {};

constexpr std::string_view kValidPrefix = "晓溪数学练习1.01";

// iconv's errno, in the system's words, at the byte where the conversion stopped.
std::string expectedCause(std::size_t byte, int error) {
    return "convert UTF-8 to GB18030 at byte " + std::to_string(byte) + ": " +
           std::generic_category().message(error);
}

// Each sequence follows valid text, so a partial conversion would not be empty.
TEST_P(Gb18030InvalidTest, GivesNothingButTheCauseForAnyInvalidSequence) {
    const std::string text =
        std::string(kValidPrefix) + std::string(GetParam().utf8) + "<b>1.01</b>";
    const Gb18030Conversion converted = utf8ToGb18030(text);
    EXPECT_EQ(converted.text, "");
    EXPECT_EQ(converted.cause, expectedCause(kValidPrefix.size() + GetParam().offset, EILSEQ));
}

const InvalidCase kInvalidCases[] = {
    {"LoneContinuationByte", "\x80"},
    {"ByteNeverInUtf8", "\xFF"},
    {"OverlongZero", "\xC0\x80"},
    {"OverlongSlash", "\xE0\x80\xAF"},
    {"Surrogate", "\xED\xA0\x80"},
    {"BeyondU10FFFF", "\xF4\x90\x80\x80"},
    {"LeadByteWithoutContinuation",
     "\xE6\x99"
     "a"},
    {"InvalidAfterZeroByte", "\0\xFF"sv, 1},
};

INSTANTIATE_TEST_SUITE_P(Invalid, Gb18030InvalidTest, ::testing::ValuesIn(kInvalidCases),
                         [](const ::testing::TestParamInfo<InvalidCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(Gb18030TruncatedTest, SequenceCutOffAtTheEndGivesNothingButTheCause) {
    const Gb18030Conversion converted = utf8ToGb18030(std::string(kValidPrefix) + "\xE6\x99");
    EXPECT_EQ(converted.text, "");
    EXPECT_EQ(converted.cause, "convert UTF-8 to GB18030 at byte " +
                                   std::to_string(kValidPrefix.size()) +
                                   ": incomplete multibyte sequence at the end of the text");
}

}  // namespace
}  // namespace xiaoxi
