// The answer range of QuestionRules: its bounds read exactly from their texts
// and the test of an answer against them.
#pragma once

#include <optional>
#include <string_view>

#include "engine/exact_number.h"
#include "engine/question_rules.h"

namespace xiaoxi {

enum class BoundStatus {
    NoLimit,     // the text is empty or only spaces
    Limit,       // the text is a number
    NotANumber,  // anything else
};

struct AnswerBound {
    BoundStatus status = BoundStatus::NoLimit;
    ExactNumber limit;  // meaningful only for BoundStatus::Limit
};

// A number is an optional sign, digits and an optional decimal point with
// digits (full-width forms count as their ASCII counterparts), with spaces
// around it allowed; its value is read exactly, never through a double.
AnswerBound readAnswerBound(std::string_view text);

class AnswerRange {
public:
    // Nothing when a bound is not a number.
    static std::optional<AnswerRange> of(const QuestionRules& rules);

    bool isLimited() const { return minimum_.has_value() || maximum_.has_value(); }
    bool contains(const DecimalNumber& answer) const;

private:
    std::optional<ExactNumber> minimum_;
    std::optional<ExactNumber> maximum_;
};

}  // namespace xiaoxi
