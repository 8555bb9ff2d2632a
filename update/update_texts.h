// The version check's texts (UTF-8): the text it searches for and the
// messages the user reads.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "build_settings.h"

namespace xiaoxi::update_texts {

inline constexpr std::string_view programTitle = "晓溪数学练习";

// Joined when compiling, so that a release changes its version only in CMakeLists.txt.
template <std::size_t Size>
constexpr std::array<char, Size> joinTexts(std::string_view first, std::string_view second) {
    std::array<char, Size> joined{};
    std::ranges::copy(second, std::ranges::copy(first, joined.begin()).out);
    return joined;
}

inline constexpr std::string_view programVersion = build::programVersion;
inline constexpr auto versionTextBytes =
    joinTexts<programTitle.size() + programVersion.size()>(programTitle, programVersion);

// The window title followed directly by the version; its "." is a wildcard.
inline constexpr std::string_view versionText(versionTextBytes.data(), versionTextBytes.size());

inline constexpr const char patternError[] = "表达式创建失败";
inline constexpr const char newVersionQuestion[] =
    "有新版本，请重新下载\r\n【确定】转到下载页，【取消】部分功能无法使用";

}  // namespace xiaoxi::update_texts
