/*
 * Folds full-width ASCII forms and the ideographic space in UTF-8 text to single ASCII bytes.
 * foldFullWidth walks the text, and at each position foldedFullWidth reports whether a foldable
 * three-byte character starts there.
 */
#include "engine/full_width.h"

namespace xiaoxi {

namespace {

// U+FF01 to U+FF5E are EF BC 81 to EF BD 9E and fold to 0x21 to 0x7E.
constexpr unsigned char fullWidthLead = 0xEF;
constexpr unsigned char firstBlock = 0xBC;
constexpr unsigned char secondBlock = 0xBD;
constexpr unsigned char firstBlockStart = 0x81;
constexpr unsigned char secondBlockEnd = 0x9E;
constexpr unsigned char continuationStart = 0x80;
constexpr unsigned char continuationEnd = 0xBF;
constexpr int continuationSpan = 0x40;
constexpr char firstFolded = 0x21;
constexpr std::string_view ideographicSpace = "\xE3\x80\x80";

}  // namespace

std::optional<char> foldedFullWidth(std::string_view text) {
    if (text.size() < fullWidthLength) {
        return std::nullopt;
    }
    if (text.substr(0, fullWidthLength) == ideographicSpace) {
        return ' ';
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    const auto block = static_cast<unsigned char>(text[1]);
    const auto last = static_cast<unsigned char>(text[2]);
    // First-block trail bytes 0x81 to 0xBF give 0x21 to 0x5F, and second-block bytes 0x80 to 0x9E
    // continue at 0x60 to 0x7E: EF BD 80 gives 0x21 + 0x40 + (0x80 - 0x81) = 0x60.
    const bool inFirstBlock =
        block == firstBlock && last >= firstBlockStart && last <= continuationEnd;
    const bool inSecondBlock =
        block == secondBlock && last >= continuationStart && last <= secondBlockEnd;
    if (lead != fullWidthLead || !(inFirstBlock || inSecondBlock)) {
        return std::nullopt;
    }
    return static_cast<char>(firstFolded + (block - firstBlock) * continuationSpan +
                             (last - firstBlockStart));
}

std::string foldFullWidth(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (const std::optional<char> ascii = foldedFullWidth(text.substr(pos))) {
            folded.push_back(*ascii);
            pos += fullWidthLength;
        } else {
            // Any other byte is copied unchanged. A continuation byte never equals the 0xEF lead,
            // so no match can start inside another character.
            folded.push_back(text[pos]);
            ++pos;
        }
    }
    return folded;
}

}  // namespace xiaoxi
