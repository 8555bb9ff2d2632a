// Roles assistive technology should see where Qt's defaults say otherwise: the
// main window is a plain widget, which would be announced as a mere filler.
#pragma once

namespace xiaoxi {

// Safe to call more than once.
void installAccessibleRoles();

}  // namespace xiaoxi
