// The program's flat look: one frame colour for every boxed control.
#pragma once

namespace xiaoxi {

// Applies the flat style, with green frames, to every window of the program.
void applyFlatStyle();

}  // namespace xiaoxi
