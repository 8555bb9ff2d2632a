// The engine's texts as the user reads them (UTF-8).
#pragma once

namespace xiaoxi::engine_texts {

inline constexpr const char maximumBelowMinimum[] = "最大值不能小于最小值";
inline constexpr const char noOperatorChosen[] = "运算符至少选择一项";
inline constexpr const char divisorMayBeZero[] = "除数不能为零";
inline constexpr const char negativeBoundWithPositiveAnswers[] =
    "答案选择为正数时，设置时不能有负数";
inline constexpr const char decimalBoundWithWholeAnswers[] = "答案选择为整数时，设置时不能有小数";
inline constexpr const char boundTooLarge[] = "数太大了，最大只能到 2147483647";
inline constexpr const char noQuestionPossible[] = "按现在的设置出不了题目，请修改设置后再开始";

inline constexpr const char plusSign[] = "＋";
inline constexpr const char minusSign[] = "－";
inline constexpr const char timesSign[] = "×";
inline constexpr const char divideSign[] = "÷";
inline constexpr const char blankMark[] = "？";
inline constexpr const char equalsSign[] = "＝";
inline constexpr const char rightMark[] = "√";
inline constexpr const char wrongMark[] = "×";

}  // namespace xiaoxi::engine_texts
