// Records what the version check does, in order, and answers its question as
// the test chose.
#pragma once

#include <string>
#include <vector>

#include "update/version_check.h"

namespace xiaoxi::testing {

enum class Answer { Ok, Cancel };

class RecordingActions : public VersionCheckActions {
public:
    explicit RecordingActions(Answer answer = Answer::Cancel) : answer_(answer) {}

    bool askOkCancel(const std::string& text) override {
        events.push_back("ask: " + text);
        return answer_ == Answer::Ok;
    }
    void inform(const std::string& text) override { events.push_back("inform: " + text); }
    void openAddress(const std::string& url) override { events.push_back("open: " + url); }
    void requestClose() override { events.push_back("close"); }
    void hideToolbar() override { events.push_back("hide toolbar"); }

    std::vector<std::string> events;

private:
    Answer answer_;
};

}  // namespace xiaoxi::testing
