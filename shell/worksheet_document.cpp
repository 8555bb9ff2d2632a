#include "shell/worksheet_document.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <utility>

#include "shell/ui_texts.h"
#include "shell/worksheet_texts.h"

namespace xiaoxi {

namespace {

// A face with every character of the sheet, embedded in the PDF so that the
// file reads the same on a machine without it.
const QString sheetFace = QStringLiteral("Noto Sans CJK SC");

constexpr double marginMm = 15;
constexpr double footerMm = 10;
constexpr double gapAfterHeaderMm = 6;
constexpr double gapAfterTitle = 0.5;  // of the title's height
constexpr double numberGapMm = 1.5;
constexpr double titlePoints = 20;
constexpr double nameLinePoints = 11;
constexpr double notePoints = 10;
constexpr double headingPoints = 16;
constexpr double footerPoints = 9;
constexpr double questionPoints = 14;
constexpr double answerPoints = 12;
// A part's texts shrink together to fit their columns, down to this size;
// beyond it only a text that is still too wide shrinks further.
constexpr double smallestPoints = 9;
// Questions stand far enough apart to write under and after them; the room
// after a question is kept free for its answer.
constexpr double questionPitchMm = 13;
constexpr double answerRoomMm = 12;
constexpr double answerPitchMm = 8;
constexpr int answerColumns = 5;
// The widest number a cell must hold.
const QString widestNumber = QStringLiteral("000.");
constexpr double millimetresPerInch = 25.4;

QFont sheetFont(double points, bool bold = false) {
    QFont font(sheetFace);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The note under the name line on how the key rounds; empty when it rounds
// nothing.
QString roundingNote(std::optional<std::int32_t> roundedTo) {
    if (!roundedTo) {
        return {};
    }
    if (*roundedTo > 0) {
        return texts::sheetRoundedToDecimals.arg(*roundedTo);
    }
    if (*roundedTo == 0) {
        return texts::sheetRoundedToWhole;
    }
    return texts::sheetRoundedToTens.arg(QLatin1Char('1') + QString(-*roundedTo, QLatin1Char('0')));
}

// The first question page names the sheet in full; a later one again, in
// short, so that a loose page can be matched to its child.
enum class PageHeader { Title, NameLine, AnswerHeading };

// One part of the sheet, the questions or the answer key: its items in rows
// of columns, page after page.
struct Part {
    PageHeader firstHeader;
    PageHeader laterHeader;
    double fontPoints;
    double pitchMm;
    int columns;
    double roomAfterMm;
    // What a cell shows after its number.
    const std::string WorksheetItem::*shown;
};

class PagePainter {
public:
    PagePainter(QPagedPaintDevice& device, QPainter& painter, const WorksheetOptions& options,
                QString note)
        : device_(device),
          painter_(painter),
          options_(options),
          note_(std::move(note)),
          mm_(device.logicalDpiY() / millimetresPerInch),
          area_(0, 0, device.width(), device.height()) {}

    void paintSheet(const std::vector<WorksheetItem>& items) {
        paintPart(items, {PageHeader::Title, PageHeader::NameLine, questionPoints, questionPitchMm,
                          options_.columns, answerRoomMm, &WorksheetItem::question});
        if (options_.answerPages) {
            paintPart(items, {PageHeader::AnswerHeading, PageHeader::AnswerHeading, answerPoints,
                              answerPitchMm, answerColumns, 0, &WorksheetItem::answer});
        }
    }

private:
    QFontMetricsF metrics(const QFont& font) const { return QFontMetricsF(font, &device_); }

    // Every page of the part holds at least one row, however small the page.
    void paintPart(const std::vector<WorksheetItem>& items, const Part& part) {
        const int count = static_cast<int>(items.size());
        const double pitch = part.pitchMm * mm_;
        const double bottom = area_.bottom() - footerMm * mm_;
        // The pages are counted before the first is painted, for the page numbers.
        std::vector<int> pageStarts;
        int next = 0;
        do {
            pageStarts.push_back(next);
            const PageHeader header = pageStarts.size() == 1 ? part.firstHeader : part.laterHeader;
            const int rows = std::max(
                1, static_cast<int>((bottom - area_.top() - headerHeight(header)) / pitch));
            next = std::min(count, next + rows * part.columns);
        } while (next < count);
        pageStarts.push_back(count);

        const double points = fittedPoints(items, part);
        const int pages = static_cast<int>(pageStarts.size()) - 1;
        for (int page = 0; page < pages; ++page) {
            startPage();
            const PageHeader header = page == 0 ? part.firstHeader : part.laterHeader;
            paintHeader(header);
            paintRows(items, part, points, pageStarts[page], pageStarts[page + 1],
                      area_.top() + headerHeight(header));
            paintPageNumber(page + 1, pages);
        }
    }

    void startPage() {
        if (pagePainted_) {
            device_.newPage();
        }
        pagePainted_ = true;
    }

    QString shownText(const std::vector<WorksheetItem>& items, const Part& part, int i) const {
        return QString::fromStdString(items[static_cast<std::size_t>(i)].*part.shown);
    }

    // The part's size: the usual one, or smaller so that its widest text and
    // number fit beside the room kept after them (both widths grow with the size).
    double fittedPoints(const std::vector<WorksheetItem>& items, const Part& part) const {
        const QFontMetricsF usual = metrics(sheetFont(part.fontPoints));
        double widest = 0;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            widest = std::max(widest, usual.horizontalAdvance(shownText(items, part, i)));
        }
        const double needed = usual.horizontalAdvance(widestNumber) + widest;
        const double room = area_.width() / part.columns - (numberGapMm + part.roomAfterMm) * mm_;
        if (needed <= room) {
            return part.fontPoints;
        }
        return std::max(smallestPoints, part.fontPoints * room / needed);
    }

    void paintRows(const std::vector<WorksheetItem>& items, const Part& part, double points,
                   int first, int last, double top) {
        const QFont font = sheetFont(points);
        painter_.setFont(font);
        const double pitch = part.pitchMm * mm_;
        const double cellWidth = area_.width() / part.columns;
        const double numberWidth = metrics(font).horizontalAdvance(widestNumber);
        const double lineHeight = metrics(font).height();
        const double textLeft = numberWidth + numberGapMm * mm_;
        const double textWidth = cellWidth - textLeft - part.roomAfterMm * mm_;
        for (int i = first; i < last; ++i) {
            const int row = (i - first) / part.columns;
            const int column = (i - first) % part.columns;
            const double left = area_.left() + column * cellWidth;
            const double y = top + row * pitch + (pitch - lineHeight) / 2;
            painter_.drawText(QRectF(left, y, numberWidth, lineHeight),
                              Qt::AlignRight | Qt::AlignVCenter, texts::sheetItemNumber.arg(i + 1));
            drawFitted(QRectF(left + textLeft, y, textWidth, lineHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, shownText(items, part, i));
        }
    }

    double headerHeight(PageHeader header) const {
        switch (header) {
            case PageHeader::Title:
                return metrics(sheetFont(titlePoints, true)).height() * (1 + gapAfterTitle) +
                       metrics(sheetFont(nameLinePoints)).height() +
                       (note_.isEmpty() ? 0 : metrics(sheetFont(notePoints)).height()) +
                       gapAfterHeaderMm * mm_;
            case PageHeader::NameLine:
                return metrics(sheetFont(nameLinePoints)).height() + gapAfterHeaderMm * mm_;
            case PageHeader::AnswerHeading:
                return metrics(sheetFont(headingPoints, true)).height() + gapAfterHeaderMm * mm_;
        }
        return 0;
    }

    void paintHeader(PageHeader header) {
        switch (header) {
            case PageHeader::Title: {
                const double y =
                    paintLine(area_.top(), sheetFont(titlePoints, true), options_.title);
                const double titleHeight = y - area_.top();
                const double noteTop = paintLine(y + titleHeight * gapAfterTitle,
                                                 sheetFont(nameLinePoints), texts::sheetNameLine);
                if (!note_.isEmpty()) {
                    paintLine(noteTop, sheetFont(notePoints), note_);
                }
                break;
            }
            case PageHeader::NameLine:
                paintLine(area_.top(), sheetFont(nameLinePoints),
                          texts::sheetShortNameLine.arg(options_.title).trimmed());
                break;
            case PageHeader::AnswerHeading:
                paintLine(area_.top(), sheetFont(headingPoints, true), texts::sheetAnswerHeading);
                break;
        }
    }

    // A centred line; gives where the next begins.
    double paintLine(double top, const QFont& font, const QString& text) {
        painter_.setFont(font);
        const double height = metrics(font).height();
        drawFitted(QRectF(area_.left(), top, area_.width(), height), Qt::AlignCenter, text);
        return top + height;
    }

    void paintPageNumber(int page, int pages) {
        const QFont font = sheetFont(footerPoints);
        painter_.setFont(font);
        const double height = metrics(font).height();
        painter_.drawText(QRectF(area_.left(), area_.bottom() - height, area_.width(), height),
                          Qt::AlignCenter, texts::sheetPageNumber.arg(page).arg(pages));
    }

    // Draws the text in the painter's font, made smaller only as far as a
    // text too wide for its place needs.
    void drawFitted(const QRectF& place, int flags, const QString& text) {
        const QFont kept = painter_.font();
        const double width = metrics(kept).horizontalAdvance(text);
        if (width <= place.width()) {
            painter_.drawText(place, flags, text);
            return;
        }
        QFont smaller = kept;
        smaller.setPointSizeF(kept.pointSizeF() * place.width() / width);
        painter_.setFont(smaller);
        painter_.drawText(place, flags, text);
        painter_.setFont(kept);
    }

    QPagedPaintDevice& device_;
    QPainter& painter_;
    const WorksheetOptions& options_;
    const QString note_;
    const double mm_;
    const QRectF area_;
    bool pagePainted_ = false;
};

}  // namespace

WorksheetDocument::WorksheetDocument(Worksheet sheet, WorksheetOptions options)
    : sheet_(std::move(sheet)), options_(std::move(options)) {}

bool WorksheetDocument::paint(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    PagePainter(device, painter, options_, roundingNote(sheet_.roundedTo)).paintSheet(sheet_.items);
    return painter.end();
}

void useWorksheetPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(marginMm, marginMm, marginMm, marginMm),
                                     QPageLayout::Millimeter));
}

bool writeWorksheetPdf(const WorksheetDocument& document, const QString& path) {
    // Written beside the file and put in its place only when whole, so that a
    // full disk or a lost folder never leaves half a sheet over the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QPdfWriter writer(&file);
    writer.setTitle(document.title());
    writer.setCreator(texts::windowTitle);
    useWorksheetPage(writer);
    return document.paint(writer) && file.commit();
}

}  // namespace xiaoxi
