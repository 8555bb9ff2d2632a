#include "update/gb18030_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <memory>
#include <system_error>
#include <utility>

namespace xiaoxi {
namespace {

constexpr char kTargetCharset[] = "GB18030";
constexpr char kSourceCharset[] = "UTF-8";

// Per code point GB18030 needs at most twice the bytes of UTF-8: ASCII keeps
// one byte, two- and three-byte UTF-8 become two or four bytes, four-byte
// UTF-8 stays four. So one buffer of this size always holds the result.
constexpr std::size_t kMostBytesPerUtf8Byte = 2;

const iconv_t kFailedOpen = reinterpret_cast<iconv_t>(-1);
const std::size_t kFailedConversion = static_cast<std::size_t>(-1);

struct ConverterCloser {
    using pointer = iconv_t;
    void operator()(iconv_t converter) const { iconv_close(converter); }
};
using Converter = std::unique_ptr<void, ConverterCloser>;

// iconv gives this code its own meaning, which the system's text for it
// ("Invalid argument") does not say.
std::string describeConversionError(int error) {
    if (error == EINVAL) {
        return "incomplete multibyte sequence at the end of the text";
    }
    return std::generic_category().message(error);
}

}  // namespace

Gb18030Conversion utf8ToGb18030(std::string_view utf8) {
    // iconv reads a missing input as a request to reset its state, not as empty text.
    if (utf8.empty()) {
        return {};
    }
    const iconv_t opened = iconv_open(kTargetCharset, kSourceCharset);
    if (opened == kFailedOpen) {
        return {{}, "open a UTF-8 to GB18030 converter: " + describeConversionError(errno)};
    }
    const Converter converter(opened);

    std::string result(utf8.size() * kMostBytesPerUtf8Byte, '\0');
    // iconv's interface is not const-correct; it only reads the input.
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* out = result.data();
    std::size_t outLeft = result.size();
    if (iconv(converter.get(), &in, &inLeft, &out, &outLeft) == kFailedConversion) {
        const int error = errno;
        return {{},
                "convert UTF-8 to GB18030 at byte " + std::to_string(utf8.size() - inLeft) + ": " +
                    describeConversionError(error)};
    }
    result.resize(result.size() - outLeft);
    return {std::move(result), {}};
}

}  // namespace xiaoxi
