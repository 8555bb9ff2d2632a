// Checks a worksheet's answer against the evaluator, independently of how the
// worksheet made it: a question's value rounded to the kept decimals, or for a
// blank ("？＋4＝7") the number that makes the printed equation hold; and
// whether an answer is the exact value, not rounded at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/exact_number.h"
#include "engine/expression_evaluator.h"
#include "engine/full_width.h"

namespace xiaoxi::testing {

inline std::string evaluationForm(std::string_view printed) {
    std::string text = foldFullWidth(printed);
    for (const auto& [sign, ascii] : {std::pair<std::string, std::string>{"×", "*"}, {"÷", "/"}}) {
        for (auto at = text.find(sign); at != std::string::npos; at = text.find(sign, at)) {
            text.replace(at, sign.size(), ascii);
        }
    }
    return text;
}

// The evaluator's rounded value of an expression, or nothing when it has none.
inline std::optional<std::string> roundedValue(const std::string& expression, int decimals) {
    const std::optional<ExactNumber> value = ExpressionEvaluator().evaluate(expression);
    if (!value) {
        return std::nullopt;
    }
    return decimalText(roundTo(*value, decimals));
}

// A blank's answer put in its place; a negative number stands in brackets
// wherever an operand may be negative.
inline std::string filledBlank(std::string expression, std::size_t blank,
                               const std::string& answer) {
    expression.replace(blank, 1, answer.starts_with('-') ? "(" + answer + ")" : answer);
    return expression;
}

// An empty text when the answer holds, else what the evaluator says instead.
inline std::string answerMismatch(std::string_view printedQuestion, const std::string& answer,
                                  int decimals) {
    const std::string question = evaluationForm(printedQuestion);
    const auto equals = question.find('=');
    if (equals == std::string::npos) {
        return "no equals sign in " + question;
    }
    const std::string left = question.substr(0, equals);
    const std::string right = question.substr(equals + 1);
    const auto blank = left.find('?');
    if (blank == std::string::npos) {
        const auto value = roundedValue(left, decimals);
        if (value == answer && right.empty()) {
            return {};
        }
        return left + " gives " + value.value_or("nothing") + ", the key says " + answer;
    }
    const std::string filled = filledBlank(left, blank, answer);
    const auto value = roundedValue(filled, decimals);
    const auto shown = roundedValue(right, decimals);
    if (value && value == shown) {
        return {};
    }
    return filled + " gives " + value.value_or("nothing") + ", not " + right;
}

// True when the answer makes the printed question hold with nothing rounded:
// it is the question's exact value, or its blank's exact number.
inline bool holdsExactly(std::string_view printedQuestion, const std::string& answer) {
    const std::string question = evaluationForm(printedQuestion);
    const auto equals = question.find('=');
    if (equals == std::string::npos) {
        return false;
    }
    std::string left = question.substr(0, equals);
    std::string right = question.substr(equals + 1);
    if (const auto blank = left.find('?'); blank != std::string::npos) {
        left = filledBlank(left, blank, answer);
    } else {
        right = answer;
    }
    const ExpressionEvaluator evaluator;
    const std::optional<ExactNumber> expression = evaluator.evaluate(left);
    const std::optional<ExactNumber> value = evaluator.evaluate(right);
    return expression && value && *expression == *value;
}

}  // namespace xiaoxi::testing
