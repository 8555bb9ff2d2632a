// The statistics page's figures in words (UTF-8): pure functions of the
// counts, so that every sentence is tested without a window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "archive/practice_statistics.h"

namespace xiaoxi::statistics_words {

// The share of right answers in whole percent, rounded half up: "92%". Only
// for tallies with answers.
std::string percent(const Tally& tally);

// "共做 130 题，答对 120 题，正确率 92%".
std::string totals(const Tally& total);

// The last 7 days against the 7 before, by their shares in whole percent:
// "最近 7 天正确率 92%，比前一周高 5%", "…低 5%", "…与前一周持平", or that
// either week has no answers.
std::string weekComparison(const RecentWeeks& weeks);

// "答对最多的一天：2026年3月5日，答对 120 题，共 130 题".
std::string bestDay(const std::optional<DayTally>& best);

// ＋ － × ÷ 混合.
std::string kindName(QuestionKind kind);

// "＋ 95%（200 题）", or "＋ 没有做过".
std::string kindShare(QuestionKind kind, const Tally& tally);

// "最弱的是 ÷，正确率 70%", or that no kind falls behind.
std::string weakestKind(const std::array<Tally, questionKindCount>& kinds);

// "口算测验 3 次，最近一次每分钟 15.2 题，最快每分钟 16 题", of the tests not
// stopped; stopped tests are named apart ("口算测验 3 次（另有 1 次中途结束，
// 不计），…"), or that every test was stopped, or that there was none yet.
std::string testSpeeds(const std::vector<TestResult>& tests);

// Questions per minute to a tenth, without a trailing ".0": "15.2", "16".
std::string perMinute(double questionsPerMinute);

// The axis's names of days: "3月7日", "4月", "2026年1月", "2026年".
std::string dayMark(int day);
std::string monthMark(int day, bool withYear);
std::string yearMark(int day);

}  // namespace xiaoxi::statistics_words
