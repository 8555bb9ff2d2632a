// Full-width forms typed with a Chinese input method count as their ASCII
// counterparts wherever the program reads numbers or dates.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace xiaoxi {

// Every foldable character is three bytes long in UTF-8.
inline constexpr std::size_t fullWidthLength = 3;

// The ASCII form of the full-width character (U+FF01 to U+FF5E) or ideographic
// space at the front of a UTF-8 text; nothing when it starts with neither.
std::optional<char> foldedFullWidth(std::string_view text);

// The text with every such character folded and everything else kept.
std::string foldFullWidth(std::string_view text);

}  // namespace xiaoxi
