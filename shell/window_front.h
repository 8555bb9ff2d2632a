// Brings a window before the user again, as when the program is started a
// second time while it runs.
#pragma once

class QWidget;

namespace xiaoxi {

// Restores the window if minimised, shows, raises and activates it; an open
// dialog that blocks it comes to the front with it.
void bringWindowToFront(QWidget& window);

}  // namespace xiaoxi
