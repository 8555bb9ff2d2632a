/*
 * Small helpers that the shell's widget code uses to name, place and style its controls.
 */
#include "shell/control_design.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "shell/ui_texts.h"

namespace xiaoxi {

void nameControl(QWidget* control, const QString& designName, const QString& spokenName) {
    control->setObjectName(designName);
    // The design name also becomes the accessible description. An empty spoken name leaves the
    // accessible name as it was.
    control->setAccessibleDescription(designName);
    if (!spokenName.isEmpty()) {
        control->setAccessibleName(spokenName);
    }
}

QLabel* makeLabel(QWidget* parent, const QString& designName, const QString& text,
                  const QRect& place) {
    // The parent owns the label through Qt's parent-child ownership.
    auto* label = new QLabel(text, parent);
    nameControl(label, designName);
    label->setGeometry(place);
    return label;
}

QFont songFont(int pixelHeight, bool bold) {
    QFont font(texts::songFace);
    // A pixel size, unlike a point size, keeps the glyph height the same at any screen DPI.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void setTextColours(QWidget* control, const QColor& text, const QColor& background) {
    QPalette palette = control->palette();
    // Only the Text and Base roles change; every other role keeps the control's current palette.
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, background);
    control->setPalette(palette);
}

}  // namespace xiaoxi
