/*
 * Tests ExpressionGenerator by driving its steps directly: drawOperators, then drawOperands, then
 * composeTexts, with hideOperand and evaluationTextWith checked on hand-built questions. Several
 * tests replay the RandomGenerator with HandRecurrence from the same seed, so any extra or
 * reordered draw shows up as a different final state. FakeSettings supplies ranges, operator sets,
 * switches and the bracket percentage. Each question carries two texts: displayText with
 * full-width signs and evaluationText with ASCII signs. The two are built from the same operand,
 * operator and bracket fields.
 */
#include "engine/expression_generator.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "fake_settings.h"
#include "hand_recurrence.h"

namespace xiaoxi {
namespace {

using testing::FakeSettings;
using testing::HandRecurrence;

// Indexed by operator number 0 to 3, matching the order FakeSettings::only uses, so signs[i] and
// asciiSigns[i] are the same operator in both texts.
const char* const signs[] = {"＋", "－", "×", "÷"};
const char* const asciiSigns[] = {"+", "-", "*", "/"};

// Runs the three generator steps in their required order and expects both draws to succeed. The
// generator is rebuilt on each call, but it shares the caller's RandomGenerator, so successive
// calls continue one random sequence.
Question drawOnce(FakeSettings& settings, RandomGenerator& random) {
    ExpressionGenerator generator(settings, random);
    Question question;
    EXPECT_TRUE(generator.drawOperators(question));
    EXPECT_TRUE(generator.drawOperands(question));
    generator.composeTexts(question);
    return question;
}

// Operators, the three operands and the bracket draw, in this order, replayed by hand.
TEST(ExpressionGenerator, MixedQuestionFollowsTheDrawOrder) {
    FakeSettings settings;
    settings.on.insert(Switch::MixedMode);
    settings.percent = 100;
    int bracketed = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        // Seeded like the generator below, so each hand.next() must match one generator draw.
        // There are six draws: two operators, three operands, and the bracket draw.
        HandRecurrence hand{seed * 7919u};
        const int op1 = hand.next() % 4;
        const int op2 = hand.next() % 4;
        // Each operand is 1 plus a draw mod 9, so the default 1 to 9 range gives one digit.
        const std::string a = std::to_string(1 + hand.next() % 9);
        const std::string b = std::to_string(1 + hand.next() % 9);
        const std::string c = std::to_string(1 + hand.next() % 9);
        hand.next();  // the bracket draw: at 100 % it always places brackets where they fit
        // Indices 0 and 1 are ＋ and －. Brackets only appear when one operator is additive and the
        // other is not. For example, op1=0 and op2=2 gives (a＋b)×c, op1=2 and op2=1 gives a×(b－c),
        // and two of the same kind get no brackets.
        const bool additive1 = op1 < 2;
        const bool additive2 = op2 < 2;
        const auto compose = [&](const char* const* table) {
            if (additive1 && !additive2) {
                return "(" + a + table[op1] + b + ")" + table[op2] + c;
            }
            if (!additive1 && additive2) {
                return a + table[op1] + "(" + b + table[op2] + c + ")";
            }
            return a + table[op1] + b + table[op2] + c;
        };
        bracketed += additive1 != additive2 ? 1 : 0;

        RandomGenerator random(seed * 7919u);
        const Question question = drawOnce(settings, random);
        EXPECT_EQ(question.displayText, compose(signs));
        EXPECT_EQ(question.evaluationText, compose(asciiSigns));
        // Equal final states show the generator made exactly the six draws replayed here, in this
        // order.
        EXPECT_EQ(random.state(), hand.state);
    }
    // Guards against a seed range in which no question mixes operator kinds, which would leave the
    // bracket branches untested.
    EXPECT_GT(bracketed, 0);
}

struct BracketCase {
    int op1;
    int op2;
    const char* pattern;
};

// At 100 % a mixed-kind pair must take its bracketed form. At 0 % it must stay bare. A same-kind
// pair such as ＋－ or ÷× is bare at both percentages.
TEST(ExpressionGenerator, BracketFormsAtEveryPercentage) {
    const BracketCase cases[] = {
        {0, 2, R"(^\(\d＋\d\)×\d$)"}, {1, 3, R"(^\(\d－\d\)÷\d$)"}, {2, 1, R"(^\d×\(\d－\d\)$)"},
        {3, 0, R"(^\d÷\(\d＋\d\)$)"}, {0, 1, R"(^\d＋\d－\d$)"},    {3, 2, R"(^\d÷\d×\d$)"},
    };
    for (const BracketCase& c : cases) {
        for (int percent : {0, 100}) {
            SCOPED_TRACE(std::string(signs[c.op1]) + signs[c.op2] + " at " +
                         std::to_string(percent));
            FakeSettings settings;
            settings.on.insert(Switch::MixedMode);
            settings.only(1, c.op1);
            settings.only(2, c.op2);
            settings.percent = percent;
            // For example, {1, 3} is －÷, so at 0 % the expected form is \d－\d÷\d with no brackets.
            const bool mixesKinds = (c.op1 < 2) != (c.op2 < 2);
            const std::regex form(percent == 100 || !mixesKinds
                                      ? c.pattern
                                      : std::string("^\\d") + signs[c.op1] + "\\d" + signs[c.op2] +
                                            "\\d$");
            // The same seed is used for every case. Each of the 200 draws must match the form, so
            // one stray bracket fails the case.
            RandomGenerator random(12345);
            for (int i = 0; i < 200; ++i) {
                const std::string text = drawOnce(settings, random).displayText;
                ASSERT_TRUE(std::regex_match(text, form)) << text;
            }
        }
    }
}

TEST(ExpressionGenerator, BracketsStayForLaterAttemptsOfTheQuestion) {
    FakeSettings settings;
    settings.on.insert(Switch::MixedMode);
    settings.only(1, 0);
    settings.only(2, 2);
    settings.percent = 100;
    RandomGenerator random(99);
    ExpressionGenerator generator(settings, random);
    Question question;
    ASSERT_TRUE(generator.drawOperators(question));
    ASSERT_TRUE(generator.drawOperands(question));
    // Lowering the percentage and redrawing only the operands must leave the brackets chosen by
    // the first draw in place. The first operator is ＋ and the second ×, so the text must start
    // with "(".
    settings.percent = 0;
    ASSERT_TRUE(generator.drawOperands(question));
    generator.composeTexts(question);
    EXPECT_EQ(question.displayText.front(), '(');
}

TEST(ExpressionGenerator, OperandTextsAndBrackets) {
    struct Case {
        const char* name;
        const char* low1;
        const char* high1;
        const char* low2;
        const char* high2;
        const char* pattern;
    };
    const Case cases[] = {
        {"negative operand 2 is bracketed", "5", "5", "-5", "-1", R"(^5－\(-[1-5]\)$)"},
        {"negative operand 1 stands bare", "-5", "-1", "2", "2", R"(^-[1-5]－2$)"},
        {"two and a half", "2.5", "2.5", "3", "3", R"(^2\.5－3$)"},
        {"decimals as the bounds show", "0.29", "0.5", "1", "1", R"(^0\.(29|[34]\d?|5)－1$)"},
        {"five decimals, never zero", "0.00001", "0.00009", "1", "1", R"(^0\.0000[1-9]－1$)"},
        {"written out, never an exponent", "10000000000000", "10000000000000", "1", "1",
         R"(^10000000000000－1$)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        // Only － is left in the first set. Mixed mode is off, so each question is
        // operand1－operand2.
        settings.only(1, 1);
        // Ranges are numbered from 1 here. The bounds are decimal texts, and the patterns show how
        // drawn values must be written.
        settings.range(1, c.low1, c.high1);
        settings.range(2, c.low2, c.high2);
        RandomGenerator random(4242);
        for (int i = 0; i < 100; ++i) {
            const Question question = drawOnce(settings, random);
            ASSERT_TRUE(std::regex_match(question.displayText, std::regex(c.pattern)))
                << question.displayText;
        }
    }
}

// composeTexts is given the fields directly. It joins them with open1 and close1, swaps each
// full-width sign for its ASCII one, and copies operand texts unchanged, so "(-1)" and "1e-005"
// pass through as written.
TEST(ExpressionGenerator, EvaluationTextUsesAsciiSigns) {
    FakeSettings settings;
    settings.on.insert(Switch::MixedMode);
    RandomGenerator random(7);
    ExpressionGenerator generator(settings, random);
    Question question;
    question.operand1 = "2.5";
    question.operator1 = "－";
    question.operand2 = "(-1)";
    question.operator2 = "÷";
    question.operand3 = "1e-005";
    question.open1 = "(";
    question.close1 = ")";
    generator.composeTexts(question);
    EXPECT_EQ(question.displayText, "(2.5－(-1))÷1e-005");
    EXPECT_EQ(question.evaluationText, "(2.5-(-1))/1e-005");
}

TEST(ExpressionGenerator, BoundsThatCannotBeDrawnFromAreReported) {
    // A huge positive or negative bound and 1e20 each make drawOperands return false rather than
    // produce an operand. Operators still draw as usual.
    for (const char* bound : {"1e999", "-1e999", "1e20"}) {
        SCOPED_TRACE(bound);
        FakeSettings settings;
        settings.range(2, "1", bound);
        RandomGenerator random(1);
        ExpressionGenerator generator(settings, random);
        Question question;
        ASSERT_TRUE(generator.drawOperators(question));
        EXPECT_FALSE(generator.drawOperands(question));
    }
}

TEST(ExpressionGenerator, EmptyOperatorSetIsReportedInsteadOfDrawnForEver) {
    FakeSettings settings;
    settings.on.insert(Switch::MixedMode);
    // Index 1 is the second operator set, which mixed mode needs. With every box unchecked,
    // drawOperators must report failure and not retry without end.
    for (bool& checked : settings.operators[1]) {
        checked = false;
    }
    RandomGenerator random(1);
    ExpressionGenerator generator(settings, random);
    Question question;
    EXPECT_FALSE(generator.drawOperators(question));
}

// Indexed by operand number, with slot 0 always left false. The "next one instead" and "round to
// the first" cases below show the choice stepping from 2 to 3 and wrapping from 3 to 1.
constexpr HideableOperands everyOperand = {false, true, true, true};

// 3＋5, or (3＋5)×2 in mixed mode, with its texts composed.
Question threePlusFive(ExpressionGenerator& generator, bool mixed) {
    Question question;
    question.operand1 = "3";
    question.operator1 = "＋";
    question.operand2 = "5";
    question.operator2 = "×";
    question.operand3 = "2";
    if (mixed) {
        question.open1 = "(";
        question.close1 = ")";
    }
    question.expectedText = mixed ? "16" : "8";
    generator.composeTexts(question);
    return question;
}

struct BlankCase {
    const char* name;
    bool mixed;
    int hidden;
    const char* shown;
    const char* expected;
};

TEST(ExpressionGenerator, HideOperandInEveryShape) {
    const BlankCase cases[] = {
        {"plain first", false, 1, "？＋5＝8", "3"},
        {"plain second", false, 2, "3＋？＝8", "5"},
        {"mixed first", true, 1, "(？＋5)×2＝16", "3"},
        {"mixed second", true, 2, "(3＋？)×2＝16", "5"},
        {"mixed third", true, 3, "(3＋5)×？＝16", "2"},
    };
    for (const BlankCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        if (c.mixed) {
            settings.on.insert(Switch::MixedMode);
        }
        // The starting state comes from stateDrawing with the case's operand and the operand
        // count, 2 or 3. Each case then expects that operand to be the one hidden.
        RandomGenerator random(testing::stateDrawing(c.hidden, c.mixed ? 3 : 2));
        ExpressionGenerator generator(settings, random);
        Question question = threePlusFive(generator, c.mixed);
        const std::string evaluation = question.evaluationText;
        // The hidden operand becomes ？, "＝" and the old answer are appended, and expectedText
        // becomes the hidden operand's text. evaluationText is left as it was.
        generator.hideOperand(question, everyOperand);
        EXPECT_EQ(question.displayText, c.shown);
        EXPECT_EQ(question.expectedText, c.expected);
        EXPECT_EQ(question.blank, c.hidden);
        EXPECT_EQ(question.evaluationText, evaluation);
    }
}

TEST(ExpressionGenerator, HideOperandPassesOverOperandsThatMayNotBeHidden) {
    struct Case {
        const char* name;
        int drawn;
        HideableOperands hideable;
        const char* shown;
        int blank;
    };
    const Case cases[] = {
        {"drawn one may be hidden", 2, everyOperand, "(3＋？)×2＝16", 2},
        {"the next one instead", 2, {false, true, false, true}, "(3＋5)×？＝16", 3},
        {"round to the first", 3, {false, true, true, false}, "(？＋5)×2＝16", 1},
        {"none: the question stays whole", 1, {false, false, false, false}, "(3＋5)×2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        settings.on.insert(Switch::MixedMode);
        const std::uint32_t start = testing::stateDrawing(c.drawn, 3);
        RandomGenerator random(start);
        ExpressionGenerator generator(settings, random);
        Question question = threePlusFive(generator, true);
        generator.hideOperand(question, c.hideable);
        EXPECT_EQ(question.displayText, c.shown);
        EXPECT_EQ(question.blank, c.blank);
        EXPECT_EQ(question.expectedText, c.blank == 0   ? "16"
                                         : c.blank == 1 ? "3"
                                         : c.blank == 2 ? "5"
                                                        : "2");
        // The choice is drawn whether or not it can be used, so the questions
        // after it come as they always have.
        HandRecurrence hand{start};
        // Exactly one draw is spent on the choice, even in the case where nothing can be hidden.
        hand.next();
        EXPECT_EQ(random.state(), hand.state);
    }
}

TEST(ExpressionGenerator, HiddenBracketedNegativeExpectsTheNegativeNumber) {
    FakeSettings settings;
    RandomGenerator random(testing::stateDrawing(2, 2));
    ExpressionGenerator generator(settings, random);
    Question question;
    question.operand1 = "5";
    question.operator1 = "＋";
    // Operand 2 is stored bracketed. Once hidden, the display shows ？ without brackets and the
    // expected answer is the bare "-3".
    question.operand2 = "(-3)";
    question.expectedText = "2";
    generator.hideOperand(question, everyOperand);
    EXPECT_EQ(question.displayText, "5＋？＝2");
    EXPECT_EQ(question.expectedText, "-3");
}

TEST(ExpressionGenerator, EvaluationTextWithAnOperandReplaced) {
    FakeSettings settings;
    settings.on.insert(Switch::MixedMode);
    RandomGenerator random(1);
    ExpressionGenerator generator(settings, random);
    const Question question = threePlusFive(generator, true);
    // The given text replaces the numbered operand inside the ASCII evaluation text, keeping the
    // question's brackets. The question itself is left unchanged.
    EXPECT_EQ(generator.evaluationTextWith(question, 1, "(-3+1)"), "((-3+1)+5)*2");
    EXPECT_EQ(generator.evaluationTextWith(question, 3, "7"), "(3+5)*7");
    EXPECT_EQ(question.evaluationText, "(3+5)*2");
}

}  // namespace
}  // namespace xiaoxi
