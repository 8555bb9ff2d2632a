// The engine's texts as the user reads them (UTF-8).
#pragma once

namespace xiaoxi::engine_texts {

// Each of these messages names one problem with the settings, such as a maximum below its minimum,
// no operator chosen or a divisor that may be zero.
inline constexpr const char maximumBelowMinimum[] = "最大值不能小于最小值";
inline constexpr const char noOperatorChosen[] = "运算符至少选择一项";
inline constexpr const char divisorMayBeZero[] = "除数不能为零";
inline constexpr const char negativeBoundWithPositiveAnswers[] =
    "答案选择为正数时，设置时不能有负数";
inline constexpr const char decimalBoundWithWholeAnswers[] = "答案选择为整数时，设置时不能有小数";
// 2147483647 is the largest value of a 32-bit signed integer.
inline constexpr const char boundTooLarge[] = "数太大了，最大只能到 2147483647";
inline constexpr const char noQuestionPossible[] = "按现在的设置出不了题目，请修改设置后再开始";
inline constexpr const char allQuestionsAsked[] = "这些设置下的题目已经出完了";
inline constexpr const char answerMinimumNotANumber[] = "答案的最小值必须是一个数，不限制就空着";
inline constexpr const char answerMaximumNotANumber[] = "答案的最大值必须是一个数，不限制就空着";
inline constexpr const char answerMaximumBelowMinimum[] = "答案的最大值不能小于最小值";

// How a 年级练习 preset describes itself.
namespace preset {
// These labels and marks build a preset's description. The full-width colon, tilde and comma join
// labels to values, ranges and lists.
inline constexpr const char firstOperand[] = "第一个数";
inline constexpr const char secondOperand[] = "第二个数";
inline constexpr const char thirdOperand[] = "第三个数";
inline constexpr const char labelMark[] = "：";
inline constexpr const char rangeMark[] = "～";
inline constexpr const char listMark[] = "，";
inline constexpr const char operators[] = "运算符";
inline constexpr const char firstOperators[] = "第一个运算符";
inline constexpr const char secondOperators[] = "第二个运算符";
inline constexpr const char brackets[] = "括号";
inline constexpr const char bracketsEveryQuestion[] = "每题都有";
// The two parts go around a percentage, as in 约 30%的题有.
inline constexpr const char bracketsShareBefore[] = "约";
inline constexpr const char bracketsShareAfter[] = "%的题有";
inline constexpr const char answer[] = "答案";
inline constexpr const char atLeast[] = "不小于";
inline constexpr const char atMost[] = "不大于";
inline constexpr const char wholeAnswers[] = "整数";
// The two parts go around a count of decimals, as in 保留 2 位小数.
inline constexpr const char decimalsBefore[] = "保留";
inline constexpr const char decimalsAfter[] = "位小数";
inline constexpr const char notNegative[] = "不是负数";
inline constexpr const char carry[] = "进位";
// The required and forbidden wordings name the two non-不限 states of each column rule.
inline constexpr const char carryRequired[] = "必须进位";
inline constexpr const char carryForbidden[] = "不能进位";
inline constexpr const char borrow[] = "退位";
inline constexpr const char borrowRequired[] = "必须退位";
inline constexpr const char borrowForbidden[] = "不能退位";
inline constexpr const char blanksAfterRightAnswers[] = "答对后的题目可能是填空题";
inline constexpr const char noRepeatsUntilUsedUp[] = "一次练习里不出重复的题，出完为止";
inline constexpr const char alsoTurnedOff[] = "同时关闭";
inline constexpr const char noMixedMode[] = "混合运算";
inline constexpr const char noBlanks[] = "填空";
}  // namespace preset

// The signs are full-width characters. column_rules compares a question's operator texts with
// plusSign, minusSign, timesSign and divideSign byte for byte, so operators must use exactly these
// texts.
inline constexpr const char plusSign[] = "＋";
inline constexpr const char minusSign[] = "－";
inline constexpr const char timesSign[] = "×";
inline constexpr const char divideSign[] = "÷";
inline constexpr const char blankMark[] = "？";
inline constexpr const char equalsSign[] = "＝";
inline constexpr const char rightMark[] = "√";
// wrongMark is the same character as timesSign.
inline constexpr const char wrongMark[] = "×";

}  // namespace xiaoxi::engine_texts
