#include "shell/control_design.h"

#include <QPalette>
#include <QWidget>

#include "shell/ui_texts.h"

namespace xiaoxi {

void nameControl(QWidget* control, const QString& designName, NameSource source) {
    control->setObjectName(designName);
    control->setAccessibleDescription(designName);
    if (source == NameSource::DesignName) {
        control->setAccessibleName(designName);
    }
}

QFont songFont(int pixelHeight, bool bold) {
    QFont font(texts::songFace);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void setTextColours(QWidget* control, const QColor& text, const QColor& background) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, background);
    control->setPalette(palette);
}

}  // namespace xiaoxi
