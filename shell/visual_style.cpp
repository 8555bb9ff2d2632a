/*
 * Gives the whole program one look, applied once: Fusion as the base style, then a style sheet
 * that draws a one-pixel frame in a single green around group boxes, edits, spin boxes, lists,
 * tables, calendars, progress bars, tab panes and push buttons.
 */
#include "shell/visual_style.h"

#include <QApplication>
#include <QColor>
#include <QStyleFactory>

namespace xiaoxi {

namespace {

// name() turns this colour into the #rrggbb text that the style sheet needs.
const QColor frameGreen(164, 185, 127);

}  // namespace

void applyFlatStyle() {
    // Fusion draws alike on every platform, so the style sheet's frames start from the same base
    // everywhere.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QString frame = frameGreen.name();
    // One arg() call puts the same colour into every %1 in the sheet.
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
