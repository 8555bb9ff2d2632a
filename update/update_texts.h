// The version check's texts (UTF-8): the text it searches for and the
// messages the user reads.
#pragma once

namespace xiaoxi::update_texts {

// The window title followed directly by the version; its "." is a wildcard.
inline constexpr const char versionText[] = "晓溪数学练习1.01";

inline constexpr const char patternError[] = "表达式创建失败";
inline constexpr const char newVersionQuestion[] =
    "有新版本，请重新下载\r\n【确定】转到下载页，【取消】部分功能无法使用";

}  // namespace xiaoxi::update_texts
