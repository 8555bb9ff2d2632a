/*
 * Checks that validateSettings returns nothing for acceptable settings and otherwise the message
 * of the first check that fails. value_or(ok) maps a pass to the empty string. Each case applies
 * one change to fresh FakeSettings. The cases fix the order between checks: a maximum below its
 * minimum before operators, operators before zero divisors, negative bounds before decimal bounds,
 * all of these before the size limit, and the answer limits last.
 */
#include "engine/settings_validation.h"

#include <gtest/gtest.h>

#include <functional>

#include "fake_settings.h"

namespace xiaoxi {
namespace {

using testing::FakeSettings;

// The expected text for settings that pass, matched against value_or(ok).
const std::string ok;
// Each message must match the engine's text exactly, since cases compare whole strings.
const std::string maxBelowMin = "最大值不能小于最小值";
const std::string noOperator = "运算符至少选择一项";
const std::string zeroDivisor = "除数不能为零";
const std::string negativeBound = "答案选择为正数时，设置时不能有负数";
const std::string decimalBound = "答案选择为整数时，设置时不能有小数";
const std::string tooLarge = "数太大了，最大只能到 2147483647";
const std::string answerMinNotNumber = "答案的最小值必须是一个数，不限制就空着";
const std::string answerMaxNotNumber = "答案的最大值必须是一个数，不限制就空着";
const std::string answerMaxBelowMin = "答案的最大值不能小于最小值";

struct ValidationCase {
    const char* name;
    // Edits default FakeSettings into the state under test before validation.
    std::function<void(FakeSettings&)> change;
    std::string expected;
};

// The cases show several rules. "4.99999999" against "5" passes within a tolerance. Full-width
// digits are read as numbers. Text that is no number counts as 0. Only a divisor bound equal to
// zero fails, so -5..5 passes. Range 3 is checked for its order even without mixed mode, but as a
// divisor only in mixed mode.
TEST(ValidateSettings, ChecksInOrderWithTheirMessages) {
    const ValidationCase cases[] = {
        {"defaults are valid", [](FakeSettings&) {}, ok},
        {"equal bounds pass", [](FakeSettings& s) { s.range(1, "5", "5"); }, ok},
        {"difference within tolerance passes",
         [](FakeSettings& s) { s.range(1, "5", "4.99999999"); }, ok},
        {"maximum below minimum", [](FakeSettings& s) { s.range(1, "5", "4"); }, maxBelowMin},
        {"range 3 checked without mixed mode", [](FakeSettings& s) { s.range(3, "9", "1"); },
         maxBelowMin},
        {"full-width bounds are parsed", [](FakeSettings& s) { s.range(2, "５", "４"); },
         maxBelowMin},
        {"no operator in set 1",
         [](FakeSettings& s) {
             // Clearing every operator of set 1 is always an error. Set 2 matters only once
             // MixedMode is on.
             for (bool& o : s.operators[0])
                 o = false;
         },
         noOperator},
        {"empty set 2 passes without mixed mode",
         [](FakeSettings& s) {
             for (bool& o : s.operators[1])
                 o = false;
         },
         ok},
        {"empty set 2 fails in mixed mode",
         [](FakeSettings& s) {
             for (bool& o : s.operators[1])
                 o = false;
             s.on.insert(Switch::MixedMode);
         },
         noOperator},
        {"divisor range with bound zero", [](FakeSettings& s) { s.range(2, "0", "9"); },
         zeroDivisor},
        {"zero in range 1 is no divisor", [](FakeSettings& s) { s.range(1, "0", "9"); }, ok},
        {"divisor range spanning zero passes", [](FakeSettings& s) { s.range(2, "-5", "5"); }, ok},
        {"zero divisor without division passes",
         [](FakeSettings& s) {
             s.range(2, "0", "9");
             // Index 3 of set 1 is division. With it off, a zero in range 2 is no longer a
             // divisor.
             s.operators[0][3] = false;
         },
         ok},
        {"range 3 divisor only in mixed mode", [](FakeSettings& s) { s.range(3, "0", "0"); }, ok},
        {"range 3 divisor in mixed mode",
         [](FakeSettings& s) {
             s.range(3, "0", "0");
             s.on.insert(Switch::MixedMode);
         },
         zeroDivisor},
        {"negative bound with positive answers",
         [](FakeSettings& s) {
             s.minimum[2] = "-1";
             s.on.insert(Switch::PositiveOnly);
         },
         negativeBound},
        {"negative bound alone passes", [](FakeSettings& s) { s.minimum[2] = "-1"; }, ok},
        {"decimal bound with whole answers",
         [](FakeSettings& s) {
             s.maximum[0] = "2.5";
             s.on.insert(Switch::IntegerOnly);
         },
         decimalBound},
        // Wholeness is judged on the value; a bound too large to draw from has
        // its own message, after every other check.
        {"bound beyond 32 bits is whole but too large",
         [](FakeSettings& s) {
             // 3000000000 is whole, so IntegerOnly passes it, but it is above 2147483647 and fails
             // the size check.
             s.maximum[1] = "3000000000";
             s.on.insert(Switch::IntegerOnly);
         },
         tooLarge},
        {"largest bound passes", [](FakeSettings& s) { s.maximum[2] = "2147483647"; }, ok},
        {"smallest bound passes", [](FakeSettings& s) { s.minimum[0] = "-2147483647"; }, ok},
        {"bound just beyond", [](FakeSettings& s) { s.maximum[0] = "2147483647.5"; }, tooLarge},
        {"negative bound beyond", [](FakeSettings& s) { s.minimum[2] = "-3e9"; }, tooLarge},
        {"bound beyond every number", [](FakeSettings& s) { s.maximum[1] = "1e999"; }, tooLarge},
        {"decimal message comes first",
         [](FakeSettings& s) {
             // Both decimal and too large; the decimal message wins.
             s.maximum[1] = "3000000000.5";
             s.on.insert(Switch::IntegerOnly);
         },
         decimalBound},
        {"negative whole bound passes whole answers",
         [](FakeSettings& s) {
             s.minimum[0] = "-4";
             s.on.insert(Switch::IntegerOnly);
         },
         ok},
        {"positive check comes before whole check",
         [](FakeSettings& s) {
             // Negative and decimal with both switches on; the negative-bound message wins.
             s.minimum[0] = "-2.5";
             s.on.insert(Switch::IntegerOnly);
             s.on.insert(Switch::PositiveOnly);
         },
         negativeBound},
        {"range check comes before operator check",
         [](FakeSettings& s) {
             s.range(2, "0", "-1");
             for (bool& o : s.operators[0])
                 o = false;
         },
         maxBelowMin},
        {"operator check comes before divisor check",
         [](FakeSettings& s) {
             s.range(3, "0", "9");
             s.on.insert(Switch::MixedMode);
             for (bool& o : s.operators[1])
                 o = false;
         },
         noOperator},
        {"text that is no number counts as 0", [](FakeSettings& s) { s.range(2, "abc", "9"); },
         zeroDivisor},
    };
    // Fresh settings per case, so one case's change cannot leak into the next.
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        c.change(settings);
        EXPECT_EQ(validateSettings(settings).value_or(ok), c.expected);
    }
}

// The answer range is checked after every designed control, min before max.
TEST(ValidateSettings, AnswerRangeChecksComeLast) {
    // Builds a change that sets both answer-limit texts.
    const auto answers = [](const char* low, const char* high) {
        return [low, high](FakeSettings& s) {
            s.rules.answerMinimumText = low;
            s.rules.answerMaximumText = high;
        };
    };
    // The cases show a blank limit (ASCII or ideographic spaces) counting as no limit, and
    // full-width digits being accepted. "1e2" and "20个" are refused as numbers. Unlike the
    // designed ranges, the limits have no tolerance: 0.29999999999 below 0.3 fails, while 0.3 and
    // 0.30 are equal.
    const ValidationCase cases[] = {
        {"no limits", answers("", ""), ok},
        {"blank limits", answers("  ", "　"), ok},
        {"one limit", answers("", "100"), ok},
        {"equal limits", answers("0.3", "0.30"), ok},
        {"negative limits", answers("-5", "-1"), ok},
        {"full-width limits", answers("１０", "２０"), ok},
        {"minimum no number", answers("abc", "10"), answerMinNotNumber},
        {"maximum no number", answers("0", "1e2"), answerMaxNotNumber},
        {"maximum with a unit", answers("0", "20个"), answerMaxNotNumber},
        {"minimum checked first", answers("x", "y"), answerMinNotNumber},
        {"maximum below minimum", answers("10", "5"), answerMaxBelowMin},
        {"exactly below", answers("0.3", "0.29999999999"), answerMaxBelowMin},
        {"negative below", answers("-1", "-2"), answerMaxBelowMin},
        {"designed range check first",
         [&](FakeSettings& s) {
             // The answer limits are also reversed here, but the designed range's message must
             // come first.
             answers("9", "1")(s);
             s.range(1, "5", "4");
         },
         maxBelowMin},
        {"designed size check first",
         [&](FakeSettings& s) {
             // A non-number answer minimum loses to the designed size check.
             answers("abc", "")(s);
             s.maximum[0] = "3000000000";
         },
         tooLarge},
        {"column rules need no check",
         [](FakeSettings& s) {
             // Carry, borrow and no-repeat rules never fail validation.
             s.rules.carry = ColumnRule::Required;
             s.rules.borrow = ColumnRule::Forbidden;
             s.rules.noRepeats = true;
         },
         ok},
    };
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        c.change(settings);
        EXPECT_EQ(validateSettings(settings).value_or(ok), c.expected);
    }
}

}  // namespace
}  // namespace xiaoxi
