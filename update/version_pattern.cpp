#include "update/version_pattern.h"

#include <boost/regex.hpp>

#include <iterator>
#include <locale>
#include <stdexcept>
#include <string>

#include "update/gb18030_text.h"

namespace xiaoxi {

PatternCount countPatternMatches(std::string_view gb18030Text, std::string_view patternUtf8) {
    const Gb18030Conversion pattern = utf8ToGb18030(patternUtf8);
    if (!pattern.cause.empty()) {
        return {std::nullopt, "pattern: " + pattern.cause};
    }
    // Causes quote the pattern as given, now known to be UTF-8: Boost's own
    // messages would quote the converted bytes.
    const std::string quoted = "pattern \"" + std::string(patternUtf8) + "\"";
    try {
        boost::regex expression;
        // Case folds only ASCII letters: under the program's global locale a
        // byte of a two-byte GB18030 character could otherwise fold to another.
        expression.imbue(std::locale::classic());
        expression.assign(pattern.text, boost::regex::perl | boost::regex::icase);
        const boost::cregex_iterator firstMatch(
            gb18030Text.data(), gb18030Text.data() + gb18030Text.size(), expression);
        return {static_cast<int>(std::distance(firstMatch, boost::cregex_iterator())), {}};
    } catch (const boost::regex_error& error) {
        return {std::nullopt, "compile " + quoted + ": " +
                                  boost::regex_traits<char>().error_string(error.code())};
    } catch (const std::runtime_error& error) {
        // Matching that would backtrack beyond the engine's bound.
        return {std::nullopt, "match " + quoted + ": " + error.what()};
    }
}

}  // namespace xiaoxi
