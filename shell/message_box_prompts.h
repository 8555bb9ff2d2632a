// The real message boxes: default caption "信息：", buttons 确定 and 取消.
#pragma once

#include "shell/prompts.h"

class QWidget;

namespace xiaoxi {

class MessageBoxPrompts : public Prompts {
public:
    // The boxes are modal over the parent, or over the active window when none is given.
    explicit MessageBoxPrompts(QWidget* parent = nullptr) : parent_(parent) {}

    void inform(const QString& text, const QString& title = {}) override;
    bool confirm(const QString& text) override;
    SaveChoice askToSave(const QString& text) override;

private:
    QWidget* owner() const;

    QWidget* parent_;
};

}  // namespace xiaoxi
