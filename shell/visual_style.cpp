#include "shell/visual_style.h"

#include <QApplication>
#include <QStyleFactory>

namespace xiaoxi {

QColor frameColour(ColourScheme scheme) {
    switch (scheme) {
        case ColourScheme::Blue:
            return QColor(123, 158, 189);
        case ColourScheme::Green:
            return QColor(164, 185, 127);
        case ColourScheme::Lilac:
            return QColor(198, 197, 215);
    }
    return QColor(164, 185, 127);
}

void applyFlatStyle(ColourScheme scheme) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QString frame = frameColour(scheme).name();
    qApp->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid %1; margin-top: 7px; }"
                                       "QGroupBox::title { subcontrol-origin: margin; left: 7px;"
                                       " padding: 0 2px; }"
                                       "QLineEdit, QAbstractSpinBox, QListWidget, QTableView,"
                                       " QCalendarWidget, QProgressBar { border: 1px solid %1; }"
                                       "QTabWidget::pane { border: 1px solid %1; }"
                                       "QAbstractSpinBox::up-button, QAbstractSpinBox::down-button"
                                       " { width: 9px; }"
                                       "QPushButton { border: 1px solid %1; background: #f4f6ef;"
                                       " padding: 1px 4px; }"
                                       "QPushButton:pressed { background: #dfe6d2; }"
                                       "QPushButton:disabled { color: #a0a0a0; }")
                            .arg(frame));
}

}  // namespace xiaoxi
