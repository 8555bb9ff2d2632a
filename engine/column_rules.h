// 进位 and 退位, judged column by column on the numbers as written, aligned
// on the decimal point (0.5＋0.7 carries, 1.2－0.5 borrows, 100－1 borrows).
//
// Every ＋ or － a question works is a step: in mixed mode the steps come in
// the order the question is worked (brackets first, then × and ÷, then left
// to right), and a step on the result of an earlier step judges that result
// as its decimal is written (8＋5－6: 8＋5 carries, then 13－6 borrows).
//   - A ＋ step carries when some column's digits add up to 10 or more.
//   - A － step borrows when some column's top digit is smaller than the one
//     below it.
//   - 必须进位: every ＋ step carries; 不能进位: no ＋ step carries. The same
//     for － and 退位. A question without a ＋ step obeys both ＋ rules.
//   - Column arithmetic knows only numbers of at least zero with a finite
//     decimal and, for －, a top number at least the one below it. A step
//     with a negative number, a result such as 1÷3, or a negative difference
//     obeys neither 必须 nor 不能, so such a question is drawn again under
//     either; only 不限 lets it through.
//   - Fill-in-the-blank questions are judged whole, before the blank is made.
#pragma once

#include <optional>
#include <string_view>

#include "engine/expression_evaluator.h"
#include "engine/question.h"
#include "engine/question_rules.h"

namespace xiaoxi {

// The numbers are positional decimals ("12", "0.75", "-3"). Nothing when
// column arithmetic does not apply to them.
std::optional<bool> additionCarries(std::string_view first, std::string_view second);
std::optional<bool> subtractionBorrows(std::string_view top, std::string_view below);

// Whether the question's steps obey both rules; operandCount is 2, or 3 in
// mixed mode. The evaluator is used only for steps on an earlier result.
bool columnRulesHold(const Question& question, int operandCount, ColumnRule carry,
                     ColumnRule borrow, const ExpressionEvaluator& evaluator);

}  // namespace xiaoxi
