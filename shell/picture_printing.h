// Printing a picture of the window, such as the statistics page, on one page.
#pragma once

class QImage;
class QPagedPaintDevice;
class QWidget;

namespace xiaoxi {

enum class PrintOutcome { Printed, Cancelled, Failed };

// Draws the picture as large as the page's printable area allows, in its own
// proportions, at the top of the page; false when the device could not be painted on.
bool paintPictureOnPage(QPagedPaintDevice& page, const QImage& picture);

// Shows the print dialog and prints the picture when the user agrees.
PrintOutcome printPictureByDialog(QWidget* parent, const QImage& picture);

}  // namespace xiaoxi
