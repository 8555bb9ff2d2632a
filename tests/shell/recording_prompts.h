// Stands in for the message boxes: remembers what was shown and answers
// confirmations as the test scripted.
#pragma once

#include <QStringList>

#include <functional>

#include "shell/prompts.h"

namespace xiaoxi::testing {

class RecordingPrompts : public Prompts {
public:
    void inform(const QString& text, const QString& title = {}) override { record(text, title); }

    bool confirm(const QString& text) override {
        record(text, QString());
        return nextAnswer;
    }

    SaveChoice askToSave(const QString& text) override {
        record(text, QString());
        return nextSaveChoice;
    }

    QStringList shown;
    QStringList titles;
    bool nextAnswer = true;
    SaveChoice nextSaveChoice = SaveChoice::Cancel;
    // Runs while a box is up, to look at the program at that moment.
    std::function<void()> whileShown;

private:
    void record(const QString& text, const QString& title) {
        shown.append(text);
        titles.append(title);
        if (whileShown) {
            whileShown();
        }
    }
};

}  // namespace xiaoxi::testing
