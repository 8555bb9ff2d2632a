#include "engine/blank_rule.h"

#include <optional>
#include <string>

namespace xiaoxi {

namespace {

// With one operand x free, a question is (a·x + b) / (c·x + d): either the
// same value for every x where it is defined (0×？, (9－9)×？, 0÷？), or a
// different value for every x. One other x tells which; as the expression can
// be undefined at one x only, a second one is there for that case.
bool operandDecidesValue(const Question& question, int operand, const ExactNumber& value,
                         const ExpressionGenerator& generator,
                         const ExpressionEvaluator& evaluator) {
    const std::string bare = ExpressionGenerator::bareOperand(question, operand);
    for (const char* step : {"+1", "+2"}) {
        const std::string other = "(" + bare + step + ")";
        const std::optional<ExactNumber> changed =
            evaluator.evaluate(generator.evaluationTextWith(question, operand, other));
        if (changed) {
            return *changed != value;
        }
    }
    return false;
}

}  // namespace

HideableOperands hideableOperands(const Question& question, const ExactNumber& value,
                                  const DecimalNumber& shown, const ExpressionGenerator& generator,
                                  const ExpressionEvaluator& evaluator) {
    HideableOperands hideable{};
    // A rounded result makes a false equation whatever is hidden (？÷4＝2).
    if (exactValue(shown) != value) {
        return hideable;
    }
    for (int operand = 1; operand <= generator.operandCount(); ++operand) {
        hideable[operand] = operandDecidesValue(question, operand, value, generator, evaluator);
    }
    return hideable;
}

}  // namespace xiaoxi
