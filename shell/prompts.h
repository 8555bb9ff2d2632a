// Every message box of the program goes through this seam, so that tests can
// answer the boxes as scripted instead of waiting for a user.
#pragma once

#include <QString>

namespace xiaoxi {

enum class SaveChoice { Save, DontSave, Cancel };

class Prompts {
public:
    virtual ~Prompts() = default;

    // An information box with an OK button; an empty title gives the default caption.
    virtual void inform(const QString& text, const QString& title = {}) = 0;

    // An OK/Cancel question; true only for OK (closing the box counts as Cancel).
    virtual bool confirm(const QString& text) = 0;

    // A 保存/不保存/取消 question; closing the box counts as 取消.
    virtual SaveChoice askToSave(const QString& text) = 0;
};

}  // namespace xiaoxi
