// Conversion of page text from UTF-8 into the program's character set, GB18030.
#pragma once

#include <string>
#include <string_view>

namespace xiaoxi {

// All or nothing: any byte sequence that is not valid UTF-8 (invalid,
// overlong, a surrogate, beyond U+10FFFF, or cut off at the end) gives an
// empty result, never a partial one. Zero bytes are carried through.
std::string utf8ToGb18030(std::string_view utf8);

}  // namespace xiaoxi
