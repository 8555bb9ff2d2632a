// The finer rules a teacher may set on top of the ranges, operators and
// answer switches: where the answer must lie, whether a run may repeat a
// question, and whether sums must or must not carry and differences must or
// must not borrow. With every rule off the questions are exactly those the
// designed controls alone give.
#pragma once

#include <string>

namespace xiaoxi {

// 不限 / 必须进位 / 不能进位 for ＋, and the same with 退位 for －.
enum class ColumnRule {
    Any,
    Required,
    Forbidden,
};

struct QuestionRules {
    // The smallest and largest answer allowed, as typed; empty means no limit.
    // The question's value (the number after ＝) is judged as rounded, as the
    // learner sees it, fill-in-the-blank questions included.
    std::string answerMinimumText{};
    std::string answerMaximumText{};
    // No question of a run comes twice (see AskedQuestions).
    bool noRepeats = false;
    ColumnRule carry = ColumnRule::Any;   // every ＋ the question works
    ColumnRule borrow = ColumnRule::Any;  // every － the question works
};

}  // namespace xiaoxi
