// The toolbar addressed the way the rest of the program speaks of it: entries
// by index (separators counted) and states as a sum of flags.
#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QVector>

class QAction;
class QToolBar;

namespace xiaoxi {

enum class EntryKind { Button, Check, Separator };

namespace entry_state {
inline constexpr int checked = 1;
inline constexpr int disabled = 4;
inline constexpr int hidden = 8;
}  // namespace entry_state

namespace entry_index {
inline constexpr int search = 0;
inline constexpr int save = 1;
inline constexpr int positiveOnly = 3;
inline constexpr int integerOnly = 4;
inline constexpr int showCorrectAnswer = 5;
inline constexpr int mixedMode = 7;
inline constexpr int fillInBlank = 8;
inline constexpr int correctWrongAnswers = 10;
inline constexpr int deleteRow = 11;
inline constexpr int clearTable = 12;
inline constexpr int clearArchive = 13;
inline constexpr int help = 15;
// Beyond the designed entries, after a separator.
inline constexpr int notebook = 17;
inline constexpr int timedTest = 18;
inline constexpr int statistics = 19;
inline constexpr int questionSettings = 20;
inline constexpr int worksheet = 21;
inline constexpr int exportGrid = 22;
inline constexpr int exportArchive = 23;
}  // namespace entry_index

class ToolbarEntries : public QObject {
    Q_OBJECT

public:
    explicit ToolbarEntries(QToolBar* toolbar);

    void appendEntry(EntryKind kind, const QIcon& icon = {}, const QString& hint = {});

    int count() const { return actions_.size(); }
    QAction* action(int index) const { return actions_.at(index); }

    int state(int index) const;
    void addState(int index, int flags);
    void removeState(int index, int flags);

    // Checked, whether or not the entry can be clicked at the moment.
    bool isChecked(int index) const { return (state(index) & entry_state::checked) != 0; }

    // The key that triggers an entry; its hint stays the entry's name, and the
    // tooltip shows the key after it.
    void setShortcut(int index, const QKeySequence& key);
    // Only the tooltip, for a key that works where its own control has the focus.
    void showKeyInHint(int index, const QKeySequence& key);

    // The mixed-mode entry shows one icon and hint while off and another while on.
    void setMixedModeLooks(const QIcon& offIcon, const QIcon& onIcon);

signals:
    void clicked(int index);

private:
    void showMixedModeLooks(bool on);

    QToolBar* toolbar_;
    QVector<QAction*> actions_;
    QIcon mixedOffIcon_;
    QIcon mixedOnIcon_;
};

}  // namespace xiaoxi
