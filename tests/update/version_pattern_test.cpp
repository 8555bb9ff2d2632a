#include "update/version_pattern.h"

#include <gtest/gtest.h>

#include <locale>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "update/gb18030_text.h"

namespace xiaoxi {
namespace {

constexpr std::string_view kVersionText = "晓溪数学练习1.01";

struct CountCase {
    const char* name;
    std::string_view pageUtf8;
    std::string_view patternUtf8;
    int expectedMatches;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const CountCase& row, std::ostream* os) {
    *os << row.name;
}

class PatternCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(PatternCountTest, CountsMatchesOverTheConvertedBytes) {
    const PatternCount count =
        countPatternMatches(utf8ToGb18030(GetParam().pageUtf8).text, GetParam().patternUtf8);
    EXPECT_EQ(count.matches, GetParam().expectedMatches);
    EXPECT_EQ(count.cause, "");
}

const CountCase kCountCases[] = {
    {"VersionTextAlone", kVersionText, kVersionText, 1},
    {"InsideMarkup", "<p><b>晓溪数学练习1.01</b></p>", kVersionText, 1},
    {"EveryOccurrence", "晓溪数学练习1.01 晓溪数学练习1.01\r\n晓溪数学练习1.01", kVersionText, 3},
    {"NewerVersionOnly", "晓溪数学练习1.02", kVersionText, 0},
    {"TitleOnly", "晓溪数学练习", kVersionText, 0},
    {"VersionWithoutTitle", "1.01", kVersionText, 0},
    {"OtherTitle", "晓溪语文练习1.01", kVersionText, 0},
    {"EmptyPage", "", kVersionText, 0},
    {"LetterInPlaceOfPoint", "晓溪数学练习1x01", kVersionText, 1},
    {"CapitalInPlaceOfPoint", "晓溪数学练习1X01", kVersionText, 1},
    {"LineBreakInPlaceOfPoint", "晓溪数学练习1\n01", kVersionText, 1},
    {"NothingInPlaceOfPoint", "晓溪数学练习101", kVersionText, 0},
    // The wildcard stands for one byte; this mark takes two in GB18030.
    {"WideMarkInPlaceOfPoint", "晓溪数学练习1。01", kVersionText, 0},
    {"LowerCasePageUpperCasePattern", "<title>release 1.01</title>", "RELEASE 1.01", 1},
    {"UpperCasePageLowerCasePattern", "<TITLE>RELEASE 1.01</TITLE>", "release 1.01", 1},
    {"PerlClassesWork", "release 1.01", "release\\s\\d\\.\\d+", 1},
};

INSTANTIATE_TEST_SUITE_P(Pages, PatternCountTest, ::testing::ValuesIn(kCountCases),
                         [](const ::testing::TestParamInfo<CountCase>& row) {
                             return std::string(row.param.name);
                         });

struct UnusablePatternCase {
    const char* name;
    std::string_view patternUtf8;
    std::string_view pageUtf8;
    // The failed step; the library's reason follows it.
    std::string_view causeStart;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const UnusablePatternCase& row, std::ostream* os) {
    *os << row.name;
}

class UnusablePatternTest : public ::testing::TestWithParam<UnusablePatternCase> {};

TEST_P(UnusablePatternTest, GivesNoCountButTheCause) {
    const PatternCount count =
        countPatternMatches(utf8ToGb18030(GetParam().pageUtf8).text, GetParam().patternUtf8);
    EXPECT_EQ(count.matches, std::nullopt);
    EXPECT_TRUE(count.cause.starts_with(GetParam().causeStart)) << count.cause;
    EXPECT_GT(count.cause.size(), GetParam().causeStart.size()) << "no reason after the step";
}

const std::string kLongRunOfX(64, 'x');

const UnusablePatternCase kUnusablePatternCases[] = {
    {"UnclosedGroup", "(", kVersionText, "compile pattern \"(\": "},
    {"UnclosedClass", "晓溪[", kVersionText, "compile pattern \"晓溪[\": "},
    {"NothingToRepeat", "*晓溪", kVersionText, "compile pattern \"*晓溪\": "},
    {"NotUtf8", "\xFF", kVersionText, "pattern: convert UTF-8 to GB18030 at byte 0: "},
    // Backtracking beyond the engine's bound must end in an error, not a hang.
    {"TooComplexToMatch", "(x+x+)+y", kLongRunOfX, "match pattern \"(x+x+)+y\": "},
};

INSTANTIATE_TEST_SUITE_P(Patterns, UnusablePatternTest, ::testing::ValuesIn(kUnusablePatternCases),
                         [](const ::testing::TestParamInfo<UnusablePatternCase>& row) {
                             return std::string(row.param.name);
                         });

// A character type that folds case for bytes from 0xC0 up, as a Latin-1
// locale does; GB18030 lead bytes lie in that range.
class HighByteFolding : public std::ctype<char> {
protected:
    char do_tolower(char c) const override {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xC0 && byte <= 0xDE ? static_cast<char>(byte + 0x20) : c;
    }
    const char* do_tolower(char* begin, const char* end) const override {
        for (char* c = begin; c != end; ++c) {
            *c = do_tolower(*c);
        }
        return end;
    }
    char do_toupper(char c) const override {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xE0 && byte <= 0xFE ? static_cast<char>(byte - 0x20) : c;
    }
    const char* do_toupper(char* begin, const char* end) const override {
        for (char* c = begin; c != end; ++c) {
            *c = do_toupper(*c);
        }
        return end;
    }
};

class GlobalLocaleGuard {
public:
    explicit GlobalLocaleGuard(const std::locale& locale)
        : previous_(std::locale::global(locale)) {}
    ~GlobalLocaleGuard() { std::locale::global(previous_); }

private:
    std::locale previous_;
};

TEST(PatternLocaleTest, CaseFoldingLeavesBytesAboveAsciiAlone) {
    const GlobalLocaleGuard guard(std::locale(std::locale::classic(), new HighByteFolding));
    // "晓" is CF FE in GB18030; EF FE differs from it only where a Latin-1
    // locale would see upper and lower case.
    const std::string foldedLookAlike = "\xEF\xFE";
    EXPECT_EQ(countPatternMatches(foldedLookAlike, "晓").matches, 0);
    EXPECT_EQ(countPatternMatches(utf8ToGb18030("晓").text, "晓").matches, 1);
}

}  // namespace
}  // namespace xiaoxi
