/*
 * Prints one image on one page. The dialog path sets the orientation from the image's shape, lets
 * the user pick a printer, then paints the image scaled to fit.
 */
#include "shell/picture_printing.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace xiaoxi {

bool paintPictureOnPage(QPagedPaintDevice& page, const QImage& picture) {
    QPainter painter;
    if (!painter.begin(&page)) {
        return false;
    }
    const QRect area = painter.viewport();
    // A 400x800 image on a 1000x1400 area scales by min(2.5, 1.75) to 700x1400. It is then drawn
    // at the top, (1000-700)/2 = 150 in from the left.
    const QSize fitted = picture.size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(
        QRect(QPoint(area.left() + (area.width() - fitted.width()) / 2, area.top()), fitted),
        picture);
    // end reports whether painting finished, which the caller turns into Printed or Failed.
    return painter.end();
}

PrintOutcome printPictureByDialog(QWidget* parent, const QImage& picture) {
    QPrinter printer(QPrinter::HighResolution);
    // A wide picture fills more of a page turned on its side.
    printer.setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return PrintOutcome::Cancelled;
    }
    return paintPictureOnPage(printer, picture) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

}  // namespace xiaoxi
