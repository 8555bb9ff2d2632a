// The search for the version text in a page: a regular expression with Perl
// syntax, case-insensitive, matched over the bytes of GB18030 text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xiaoxi {

struct PatternCount {
    // Empty when the pattern cannot be used.
    std::optional<int> matches;
    // Why the pattern cannot be used; empty when it could.
    std::string cause;
};

// Counts the matches of `patternUtf8`, converted to GB18030, in the GB18030
// text `gb18030Text`. Gives no count, but a cause, when the pattern cannot be
// used: it is not valid UTF-8, does not compile, or is too complex to match.
PatternCount countPatternMatches(std::string_view gb18030Text, std::string_view patternUtf8);

}  // namespace xiaoxi
