/*
 * Implements the Prompts interface with modal Qt message boxes that carry the program's own button
 * captions. Each box is built with NoButton and then given custom buttons with roles. It is run by
 * exec, and the answer is read back by comparing clickedButton with the buttons that were added.
 */
#include "shell/message_box_prompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "shell/ui_texts.h"

namespace xiaoxi {

QWidget* MessageBoxPrompts::owner() const {
    // Falls back to the active window when no parent was given; with neither, the box has no
    // owner.
    return parent_ ? parent_ : QApplication::activeWindow();
}

void MessageBoxPrompts::inform(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Information, title.isEmpty() ? texts::defaultCaption : title, text,
                    QMessageBox::NoButton, owner());
    box.addButton(texts::okButton, QMessageBox::AcceptRole);
    box.exec();
}

bool MessageBoxPrompts::confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, texts::defaultCaption, text, QMessageBox::NoButton,
                    owner());
    QPushButton* ok = box.addButton(texts::okButton, QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(texts::cancelButton, QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.exec();
    // Escape or closing the box yields the cancel button, so only a click on OK confirms.
    return box.clickedButton() == ok;
}

SaveChoice MessageBoxPrompts::askToSave(const QString& text) {
    QMessageBox box(QMessageBox::Question, texts::defaultCaption, text, QMessageBox::NoButton,
                    owner());
    QPushButton* save = box.addButton(texts::saveButton, QMessageBox::AcceptRole);
    QPushButton* dontSave = box.addButton(texts::dontSaveButton, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(texts::cancelButton, QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) {
        return SaveChoice::Save;
    }
    // Anything but the save or don't-save button, including Escape, counts as Cancel.
    return box.clickedButton() == dontSave ? SaveChoice::DontSave : SaveChoice::Cancel;
}

}  // namespace xiaoxi
