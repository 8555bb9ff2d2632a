// The program's flat look: one frame colour for every boxed control.
#pragma once

#include <QColor>

namespace xiaoxi {

enum class ColourScheme { Blue = 1, Green = 2, Lilac = 3 };

QColor frameColour(ColourScheme scheme);

// Applies the flat style to every window of the program.
void applyFlatStyle(ColourScheme scheme);

}  // namespace xiaoxi
