#include "shell/toolbar_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace xiaoxi::toolbar_icons {

namespace {

constexpr int iconSide = 16;

const QColor ink(40, 40, 40);
const QColor blue(30, 90, 180);
const QColor green(40, 140, 60);
const QColor red(200, 40, 40);
const QColor paper(250, 250, 245);
const QColor amber(230, 160, 30);
const QColor grey(150, 150, 150);

QIcon drawn(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(iconSide, iconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QIcon(pixmap);
}

void glyph(QPainter& p, const QRectF& box, const QString& text, const QColor& colour,
           int pixelSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

void disc(QPainter& p, const QColor& fill) {
    p.setPen(QPen(fill.darker(130), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

// A small sheet with grid lines, the picture of the practice log.
void sheet(QPainter& p) {
    p.setPen(QPen(ink, 1));
    p.setBrush(paper);
    p.drawRect(QRectF(1.5, 2.5, 11, 12));
    p.setPen(QPen(grey, 1));
    for (double y : {5.5, 8.5, 11.5}) {
        p.drawLine(QPointF(2, y), QPointF(12, y));
    }
}

void brackets(QPainter& p, const QColor& colour) {
    p.setPen(QPen(colour, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(2, 1.5, 8, 13), 100 * 16, 160 * 16);
    p.drawArc(QRectF(6, 1.5, 8, 13), -80 * 16, 160 * 16);
}

}  // namespace

QIcon search() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
        p.setPen(QPen(blue, 1.6));
        p.setBrush(QColor(210, 230, 250));
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    });
}

QIcon save() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(blue.darker(150), 1));
        p.setBrush(blue);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
        p.setBrush(paper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4, 9.5, 8, 5));
    });
}

QIcon positiveOnly() {
    return drawn([](QPainter& p) {
        disc(p, green);
        p.setPen(QPen(Qt::white, 2.2));
        p.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
        p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    });
}

QIcon integerOnly() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(255, 240, 200));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
        glyph(p, QRectF(0, 0, iconSide, iconSide), QStringLiteral("12"), ink, 9);
    });
}

QIcon showCorrectAnswer() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(amber.darker(140), 1));
        p.setBrush(QColor(255, 225, 80));
        p.drawEllipse(QRectF(3.5, 1, 9, 9));
        p.setBrush(grey);
        p.drawRect(QRectF(5.5, 10.5, 5, 4));
        p.setPen(QPen(ink, 1));
        p.drawLine(QPointF(5.5, 12.5), QPointF(10.5, 12.5));
    });
}

QIcon mixedOff() {
    return drawn([](QPainter& p) { brackets(p, grey.darker(120)); });
}

QIcon mixedOn() {
    return drawn([](QPainter& p) {
        brackets(p, blue);
        p.setPen(Qt::NoPen);
        p.setBrush(red);
        p.drawEllipse(QRectF(6, 6, 4, 4));
    });
}

QIcon fillInBlank() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(ink, 1, Qt::DashLine));
        p.setBrush(paper);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        glyph(p, QRectF(0, 0, iconSide, iconSide), QStringLiteral("?"), blue, 11);
    });
}

QIcon correctWrongAnswers() {
    return drawn([](QPainter& p) {
        QPainterPath pencil;
        pencil.moveTo(3, 13);
        pencil.lineTo(4, 10);
        pencil.lineTo(11.5, 2.5);
        pencil.lineTo(13.5, 4.5);
        pencil.lineTo(6, 12);
        pencil.closeSubpath();
        p.setPen(QPen(ink, 1));
        p.setBrush(amber);
        p.drawPath(pencil);
        p.setPen(QPen(red, 1.5));
        p.drawLine(QPointF(2, 14.5), QPointF(8, 14.5));
    });
}

QIcon deleteRow() {
    return drawn([](QPainter& p) {
        sheet(p);
        p.setPen(QPen(red, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 9), QPointF(14, 14));
        p.drawLine(QPointF(14, 9), QPointF(9, 14));
    });
}

QIcon clearTable() {
    return drawn([](QPainter& p) {
        sheet(p);
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(240, 120, 140));
        p.drawRoundedRect(QRectF(7.5, 8.5, 7, 5), 1, 1);
    });
}

QIcon clearArchive() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(ink, 1));
        p.setBrush(grey);
        p.drawRect(QRectF(2.5, 3, 11, 2));
        p.drawRect(QRectF(6.5, 1.5, 3, 1.5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(3.5, 5.5, 9, 9));
        p.setPen(QPen(ink.lighter(150), 1));
        for (double x : {6.0, 8.0, 10.0}) {
            p.drawLine(QPointF(x, 7), QPointF(x, 13));
        }
    });
}

QIcon help() {
    return drawn([](QPainter& p) {
        disc(p, blue);
        glyph(p, QRectF(0, 0, iconSide, iconSide), QStringLiteral("?"), Qt::white, 11);
    });
}

}  // namespace xiaoxi::toolbar_icons
