// Conversion of page text from UTF-8 into the program's character set, GB18030.
#pragma once

#include <string>
#include <string_view>

namespace xiaoxi {

struct Gb18030Conversion {
    std::string text;
    // Empty after a whole conversion; otherwise where and why iconv stopped,
    // e.g. "convert UTF-8 to GB18030 at byte 3: Invalid or incomplete multibyte or wide character".
    std::string cause;
};

// All or nothing: any byte sequence that is not valid UTF-8 (invalid,
// overlong, a surrogate, beyond U+10FFFF, or cut off at the end) gives an
// empty text and a cause, never a partial text. Zero bytes are carried through.
Gb18030Conversion utf8ToGb18030(std::string_view utf8);

}  // namespace xiaoxi
