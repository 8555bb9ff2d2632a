// A worksheet's pages: the title, the line for name, date, time and score, the
// numbered questions in columns with room for the answers, and the answer key
// on pages of its own. The same painting serves the PDF file, the print
// preview and the printer, so all three show the same pages.
#pragma once

#include <QString>

#include <vector>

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
    WorksheetDocument(std::vector<WorksheetItem> items, WorksheetOptions options);

    // Paints every page on the device's page, whatever its size; false when
    // the device cannot be painted on (a file that cannot be written).
    bool paint(QPagedPaintDevice& device) const;

    const QString& title() const { return options_.title; }

private:
    std::vector<WorksheetItem> items_;
    WorksheetOptions options_;
};

// A4 upright with the worksheet's margins, for a PDF writer or a printer.
void useWorksheetPage(QPagedPaintDevice& device);

// False when the file cannot be written.
bool writeWorksheetPdf(const WorksheetDocument& document, const QString& path);

}  // namespace xiaoxi
