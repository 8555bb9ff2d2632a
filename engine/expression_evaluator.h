// Evaluates the arithmetic texts of questions ("(2.5-1)*4", "6/(-2)",
// "1e-005+3") exactly, as a teacher computes them: rationals, "*" and "/"
// before "+" and "-", left to right.
#pragma once

#include <optional>
#include <string_view>

#include "engine/exact_number.h"

namespace xiaoxi {

class ExpressionEvaluator {
public:
    // The exact value, or nothing when the text is not an expression of this
    // grammar, divides by zero or grows beyond what a question can need.
    std::optional<ExactNumber> evaluate(std::string_view expression) const;
};

}  // namespace xiaoxi
