#include "engine/worksheet.h"

#include <algorithm>

#include "engine/asked_questions.h"
#include "engine/engine_texts.h"
#include "engine/question.h"
#include "engine/question_maker.h"
#include "engine/settings_validation.h"

namespace xiaoxi {

namespace {

// Paper has no second chance to show a blank, so a worksheet may hide an
// operand from its first question on.
constexpr bool blanksFromTheStart = true;

}  // namespace

WorksheetMaking makeWorksheetItems(const ExerciseSettings& settings, RandomGenerator& random,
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
    for (int i = 0; i < count; ++i) {
        switch (maker.makeQuestion(question, blanksFromTheStart, asked)) {
            case MakeOutcome::Made:
                break;
            case MakeOutcome::NoQuestionPossible:
                return {{}, engine_texts::noQuestionPossible};
            case MakeOutcome::AllQuestionsAsked:
                return {{}, engine_texts::allQuestionsAsked};
        }
        making.items.push_back({printedQuestion(question.displayText), question.expectedText});
    }
    return making;
}

std::vector<WorksheetItem> worksheetItemsFrom(const std::vector<PastQuestion>& past, int count) {
    const auto taken = std::min(past.size(), static_cast<std::size_t>(std::max(count, 0)));
    std::vector<WorksheetItem> items;
    items.reserve(taken);
    for (std::size_t i = 0; i < taken; ++i) {
        items.push_back({printedQuestion(past[i].shownText), past[i].expectedAnswer});
    }
    return items;
}

std::string printedQuestion(const std::string& shownText) {
    if (shownText.find(engine_texts::equalsSign) != std::string::npos) {
        return shownText;
    }
    return shownText + engine_texts::equalsSign;
}

}  // namespace xiaoxi
