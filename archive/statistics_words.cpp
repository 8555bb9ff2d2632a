/*
 * Turns the statistics page's counts into Chinese sentences: totals, the week against the week
 * before, the best day, each kind's share, the weakest kind and timed-test speeds. Every
 * percentage goes through wholePercent, so the week comparison subtracts the same rounded whole
 * numbers the sentences show. Speeds are rounded to tenths by perMinute, and day numbers become
 * dates through dateOfDay. Each function depends only on its arguments.
 */
#include "archive/statistics_words.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "archive/date_text.h"

namespace xiaoxi::statistics_words {

namespace {

constexpr int kTenths = 10;

// Indexed by kindIndex, so entry i names the kind whose index is i.
constexpr std::array<const char*, questionKindCount> kKindNames = {"＋", "－", "×", "÷", "混合"};

// Rounds half up in integers: (200·right + answered) / (2·answered) equals
// floor(100·right/answered + 0.5). For example, 120 of 130 gives 24130 / 260 = 92, and 1 of 8
// gives 208 / 16 = 13. The product is taken in 64 bits so a large count cannot overflow int.
// Requires answered > 0.
int wholePercent(const Tally& tally) {
    const std::int64_t doubled = static_cast<std::int64_t>(tally.right) * 200;
    return static_cast<int>((doubled + tally.answered) / (2 * std::int64_t{tally.answered}));
}

std::string number(int value) {
    return std::to_string(value);
}

}  // namespace

std::string percent(const Tally& tally) {
    return number(wholePercent(tally)) + "%";
}

std::string totals(const Tally& total) {
    if (total.answered == 0) {
        return "还没有做过题";
    }
    return "共做 " + number(total.answered) + " 题，答对 " + number(total.right) + " 题，正确率 " +
           percent(total);
}

std::string weekComparison(const RecentWeeks& weeks) {
    const Tally& lastSeven = weeks.lastSeven;
    const Tally& sevenBefore = weeks.sevenBefore;
    if (lastSeven.answered == 0) {
        return sevenBefore.answered == 0
                   ? "最近两周没有练习"
                   : "最近 7 天没有练习，前一周正确率 " + percent(sevenBefore);
    }
    const std::string now = "最近 7 天正确率 " + percent(lastSeven);
    if (sevenBefore.answered == 0) {
        return now + "，前一周没有练习，无从比较";
    }
    // Compares the rounded shares, not the exact ones. For example, 92% against 87% reads as 高 5%,
    // and two weeks that both round to 90% read as 持平.
    const int change = wholePercent(lastSeven) - wholePercent(sevenBefore);
    if (change > 0) {
        return now + "，比前一周高 " + number(change) + "%";
    }
    if (change < 0) {
        // The word 低 carries the sign, so the number is shown positive.
        return now + "，比前一周低 " + number(-change) + "%";
    }
    return now + "，与前一周持平";
}

std::string bestDay(const std::optional<DayTally>& best) {
    if (!best) {
        return "答对最多的一天：还没有";
    }
    // best->day is a day number; only the date part of its formatted text is shown.
    return "答对最多的一天：" + formatDateTime(dateOfDay(best->day)).date + "，答对 " +
           number(best->tally.right) + " 题，共 " + number(best->tally.answered) + " 题";
}

std::string kindName(QuestionKind kind) {
    return kKindNames[kindIndex(kind)];
}

std::string kindShare(QuestionKind kind, const Tally& tally) {
    if (tally.answered == 0) {
        return kindName(kind) + " 没有做过";
    }
    return kindName(kind) + " " + percent(tally) + "（" + number(tally.answered) + " 题）";
}

std::string weakestKind(const std::array<Tally, questionKindCount>& kinds) {
    // Counts the kinds with at least one answer. With none or only one there is nothing to
    // compare.
    const auto answered = std::count_if(kinds.begin(), kinds.end(),
                                        [](const Tally& kind) { return kind.answered > 0; });
    if (answered == 0) {
        return "还没有做过题";
    }
    if (answered == 1) {
        return "只做过一类题，无从比较";
    }
    // Qualified because inside this namespace the plain name would find this same function. An
    // empty result is told as every kind having the same share.
    const std::optional<QuestionKind> weakest = xiaoxi::weakestKind(kinds);
    if (!weakest) {
        return "各类题的正确率一样";
    }
    return "最弱的是 " + kindName(*weakest) + "，正确率 " + percent(kinds[kindIndex(*weakest)]);
}

std::string testSpeeds(const std::vector<TestResult>& tests) {
    if (tests.empty()) {
        return "还没有口算测验成绩";
    }
    const std::vector<TestResult> counted = testsNotStopped(tests);
    // The stopped tests are those testsNotStopped dropped.
    const int stopped = static_cast<int>(tests.size() - counted.size());
    if (counted.empty()) {
        return "口算测验 " + number(stopped) + " 次，都是中途结束的，不计成绩";
    }
    // counted is not empty here, so the loop sees at least one test, and the last of counted is
    // told as the latest.
    double fastest = 0;
    for (const TestResult& test : counted) {
        fastest = std::max(fastest, questionsPerMinute(test));
    }
    const std::string stoppedApart =
        stopped == 0 ? std::string() : "（另有 " + number(stopped) + " 次中途结束，不计）";
    return "口算测验 " + number(static_cast<int>(counted.size())) + " 次" + stoppedApart +
           "，最近一次每分钟 " + perMinute(questionsPerMinute(counted.back())) +
           " 题，最快每分钟 " + perMinute(fastest) + " 题";
}

std::string perMinute(double questionsPerMinute) {
    // Rounds to whole tenths before splitting. For example, 15.24 gives 152, shown as "15.2", and
    // 15.96 gives 160, shown as "16" with no ".0".
    const long long tenths = std::llround(questionsPerMinute * kTenths);
    std::string text = std::to_string(tenths / kTenths);
    if (tenths % kTenths != 0) {
        text += "." + std::to_string(tenths % kTenths);
    }
    return text;
}

std::string dayMark(int day) {
    const LocalDateTime date = dateOfDay(day);
    return number(date.month) + "月" + number(date.day) + "日";
}

std::string monthMark(int day, bool withYear) {
    const LocalDateTime date = dateOfDay(day);
    // With withYear the year leads, as in "2026年1月".
    return (withYear ? yearMark(day) : std::string()) + number(date.month) + "月";
}

std::string yearMark(int day) {
    return number(dateOfDay(day).year) + "年";
}

}  // namespace xiaoxi::statistics_words
