// Stands in for the message boxes: remembers what was shown and answers
// confirmations as the test scripted.
#pragma once

#include <QStringList>

#include "shell/prompts.h"

namespace xiaoxi::testing {

class RecordingPrompts : public Prompts {
public:
    void inform(const QString& text, const QString& title = {}) override {
        shown.append(text);
        titles.append(title);
    }

    bool confirm(const QString& text) override {
        shown.append(text);
        titles.append(QString());
        return nextAnswer;
    }

    QStringList shown;
    QStringList titles;
    bool nextAnswer = true;
};

}  // namespace xiaoxi::testing
