// Evaluates the arithmetic texts of questions ("(2.5-1)*4", "6/(-2)",
// "1e-005+3") with IEEE double arithmetic, as a script engine would.
#pragma once

#include <string>
#include <string_view>

namespace xiaoxi {

class ExpressionEvaluator {
public:
    // The value as the shortest decimal text that reads back to the same
    // double, or the empty text when the expression cannot be evaluated or its
    // value is not a finite number.
    std::string evaluate(std::string_view expression) const;
};

}  // namespace xiaoxi
