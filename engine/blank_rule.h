// Which operand a fill-in-the-blank question may hide: only one with which the
// equation as shown is exactly true and with which no other number makes it
// true, so that the blank has exactly one right answer.
#pragma once

#include "engine/exact_number.h"
#include "engine/expression_evaluator.h"
#include "engine/expression_generator.h"
#include "engine/question.h"

namespace xiaoxi {

// value is the question's exact value and shown the rounded answer the
// equation will show; operands count as hideable only while the two agree.
HideableOperands hideableOperands(const Question& question, const ExactNumber& value,
                                  const DecimalNumber& shown, const ExpressionGenerator& generator,
                                  const ExpressionEvaluator& evaluator);

}  // namespace xiaoxi
