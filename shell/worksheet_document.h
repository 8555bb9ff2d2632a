// A worksheet's pages: the title, the line for name, date, time and score, a
// note on rounding when answers may be rounded, the numbered questions in
// columns with room for the answers (every later page with the title and a
// name line again), and the answer key on pages of its own. The same painting
// serves the PDF file, the print preview and the printer, so all three show
// the same pages.
#pragma once

#include <QString>

#include "engine/worksheet.h"

class QPagedPaintDevice;

namespace xiaoxi {

struct WorksheetOptions {
    QString title;
    int columns = 3;
    bool answerPages = true;
};

class WorksheetDocument {
public:
    WorksheetDocument(Worksheet sheet, WorksheetOptions options);

    // Paints every page on the device's page, whatever its size; false when
    // the device cannot be painted on (a file that cannot be written).
    bool paint(QPagedPaintDevice& device) const;

    const QString& title() const { return options_.title; }

private:
    Worksheet sheet_;
    WorksheetOptions options_;
};

// A4 upright with the worksheet's margins, for a PDF writer or a printer.
void useWorksheetPage(QPagedPaintDevice& device);

// False when the file cannot be written whole; a file already there is then
// left as it was.
bool writeWorksheetPdf(const WorksheetDocument& document, const QString& path);

}  // namespace xiaoxi
