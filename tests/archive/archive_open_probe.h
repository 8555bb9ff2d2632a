// Exit codes of the open probe.
#pragma once

namespace xiaoxi::probe_exit {

inline constexpr int opened = 0;
inline constexpr int refused = 3;
inline constexpr int usage = 4;

}  // namespace xiaoxi::probe_exit
