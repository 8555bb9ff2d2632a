#include "engine/worksheet.h"

#include <algorithm>
#include <cmath>

#include "engine/asked_questions.h"
#include "engine/engine_texts.h"
#include "engine/exact_number.h"
#include "engine/numbers.h"
#include "engine/question.h"
#include "engine/question_maker.h"
#include "engine/settings_validation.h"

namespace xiaoxi {

namespace {

// Paper has no second chance to show a blank, so a worksheet may hide an
// operand from its first question on.
constexpr bool blanksFromTheStart = true;

constexpr int plusIndex = 0;
constexpr int minusIndex = 1;
constexpr int timesIndex = 2;
constexpr int divideIndex = 3;
constexpr char decimalPoint = '.';

// The finest decimal a range's bounds show: the most any of its operands has.
std::int32_t operandDecimals(const ExerciseSettings& settings, int range) {
    const auto decimalsOf = [](double bound) {
        return std::isfinite(bound) ? std::max(-significantDigits(bound).exponent, 0) : 0;
    };
    return std::max(decimalsOf(minimumOf(settings, range)), decimalsOf(maximumOf(settings, range)));
}

double largestMagnitude(const ExerciseSettings& settings, int range) {
    return std::max(std::fabs(minimumOf(settings, range)), std::fabs(maximumOf(settings, range)));
}

// With whole operands, the largest denominator a quotient can leave in the
// value: a÷b leaves b, a÷b÷c leaves b×c, and a÷(b＋c) (the brackets come
// when ÷ is first and ＋ or － second) leaves b＋c.
double largestDenominator(const ExerciseSettings& settings, bool mixed) {
    const bool firstDivides = settings.isOperatorChecked(1, divideIndex);
    const double second = largestMagnitude(settings, 2);
    if (!mixed) {
        return firstDivides ? second : 0;
    }
    const bool secondDivides = settings.isOperatorChecked(2, divideIndex);
    const bool secondAdds =
        settings.isOperatorChecked(2, plusIndex) || settings.isOperatorChecked(2, minusIndex);
    const double third = largestMagnitude(settings, 3);
    double largest = 0;
    if (firstDivides) {
        largest = std::max(largest, secondAdds ? second + third : second);
    }
    if (secondDivides) {
        largest = std::max(largest, firstDivides ? second * third : third);
    }
    return largest;
}

}  // namespace

WorksheetMaking makeWorksheet(const ExerciseSettings& settings, RandomGenerator& random,
                              int count) {
    WorksheetMaking making;
    if (auto failure = validateSettings(settings)) {
        making.failure = std::move(failure);
        return making;
    }
    const QuestionMaker maker(settings, random);
    // A worksheet is one run: with 不出重复的题 no question comes twice on it.
    AskedQuestions asked;
    Question question;
    for (int i = 0; i < count && !making.usedUp; ++i) {
        switch (maker.makeQuestion(question, blanksFromTheStart, asked)) {
            case MakeOutcome::Made:
                making.sheet.items.push_back(
                    {printedQuestion(question.displayText), question.expectedText});
                break;
            case MakeOutcome::NoQuestionPossible:
                return {{}, false, engine_texts::noQuestionPossible};
            case MakeOutcome::AllQuestionsAsked:
                // The first question of a sheet is always new, so the sheet
                // is never empty here.
                making.usedUp = true;
                break;
        }
    }
    making.sheet.roundedTo = roundingOf(settings);
    return making;
}

Worksheet worksheetFrom(const std::vector<PastQuestion>& past, int count) {
    const auto taken = std::min(past.size(), static_cast<std::size_t>(std::max(count, 0)));
    Worksheet sheet;
    sheet.items.reserve(taken);
    for (std::size_t i = 0; i < taken; ++i) {
        sheet.items.push_back({printedQuestion(past[i].shownText), past[i].expectedAnswer});
    }
    sheet.roundedTo = mostAnswerDecimals(sheet.items);
    return sheet;
}

std::optional<std::int32_t> roundingOf(const ExerciseSettings& settings) {
    // Beyond these a count changes no answer a sheet can hold, and its note
    // stays short.
    const std::int32_t kept =
        std::clamp(decimalPlacesOf(settings), -mostKeptDecimals, mostKeptDecimals);
    // Rounding to tens or coarser changes answers whatever the questions.
    if (kept < 0) {
        return kept;
    }
    const bool mixed = settings.isOn(Switch::MixedMode);
    const int operands = mixed ? 3 : 2;
    const int sets = mixed ? 2 : 1;
    bool divides = false;
    bool multiplies = false;
    for (int set = 1; set <= sets; ++set) {
        divides = divides || settings.isOperatorChecked(set, divideIndex);
        multiplies = multiplies || settings.isOperatorChecked(set, timesIndex);
    }
    if (divides) {
        if (!settings.isOn(Switch::IntegerOnly) || kept == 0) {
            return kept;
        }
        // Whole answers only: a quotient that is not whole lies at least
        // 1/denominator from every whole number, so it is refused rather than
        // rounded to one until that is half the last kept decimal or less.
        const double roundsToWholeFrom = 2 * std::pow(10.0, kept);
        if (largestDenominator(settings, mixed) >= roundsToWholeFrom) {
            return kept;
        }
    }
    // Sums and differences keep their operands' decimals; products add them up.
    std::int32_t exactDecimals = 0;
    for (int range = 1; range <= operands; ++range) {
        const std::int32_t decimals = operandDecimals(settings, range);
        exactDecimals = multiplies ? exactDecimals + decimals : std::max(exactDecimals, decimals);
    }
    if (exactDecimals > kept) {
        return kept;
    }
    return std::nullopt;
}

std::optional<std::int32_t> mostAnswerDecimals(const std::vector<WorksheetItem>& items) {
    std::int32_t most = 0;
    for (const WorksheetItem& item : items) {
        const auto point = item.answer.find(decimalPoint);
        if (point != std::string::npos) {
            most = std::max(most, static_cast<std::int32_t>(item.answer.size() - point - 1));
        }
    }
    if (most == 0) {
        return std::nullopt;
    }
    return most;
}

std::string printedQuestion(const std::string& shownText) {
    if (shownText.find(engine_texts::equalsSign) != std::string::npos) {
        return shownText;
    }
    return shownText + engine_texts::equalsSign;
}

}  // namespace xiaoxi
