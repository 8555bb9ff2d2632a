#include "update/version_pattern.h"

#include <boost/regex.hpp>

#include <iterator>
#include <locale>
#include <stdexcept>
#include <string>

#include "update/gb18030_text.h"

namespace xiaoxi {

std::optional<int> countPatternMatches(std::string_view gb18030Text, std::string_view patternUtf8) {
    const std::string pattern = utf8ToGb18030(patternUtf8);
    // The conversion gives nothing for a pattern that is not valid UTF-8.
    if (pattern.empty() != patternUtf8.empty()) {
        return std::nullopt;
    }
    try {
        boost::regex expression;
        // Case folds only ASCII letters: under the program's global locale a
        // byte of a two-byte GB18030 character could otherwise fold to another.
        expression.imbue(std::locale::classic());
        expression.assign(pattern, boost::regex::perl | boost::regex::icase);
        const boost::cregex_iterator firstMatch(
            gb18030Text.data(), gb18030Text.data() + gb18030Text.size(), expression);
        return static_cast<int>(std::distance(firstMatch, boost::cregex_iterator()));
    } catch (const std::runtime_error&) {
        // boost::regex_error on compiling; a plain std::runtime_error when
        // matching would backtrack beyond the engine's bound.
        return std::nullopt;
    }
}

}  // namespace xiaoxi
