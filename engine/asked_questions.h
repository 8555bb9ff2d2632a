// The questions a run has asked, so that a run with 不出重复的题 asks none
// twice. The run owns it and clears it when it starts. A question counts by
// its whole text, before any blank is made: 3＋5 and 3＋？＝8 are one question.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>

namespace xiaoxi {

class AskedQuestions {
public:
    bool contains(const std::string& wholeText) const { return texts_.count(wholeText) > 0; }
    void add(const std::string& wholeText) { texts_.insert(wholeText); }
    void clear() { texts_.clear(); }
    std::size_t size() const { return texts_.size(); }

private:
    std::unordered_set<std::string> texts_;
};

}  // namespace xiaoxi
