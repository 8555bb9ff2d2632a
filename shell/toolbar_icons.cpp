/*
 * Hands out the toolbar's icons and the program's icon by loading SVG files from the compiled-in
 * resource under ":/icons/". Every accessor goes through fromResource, which registers the
 * resource on first use, so callers need no setup step before asking for an icon.
 */
#include "shell/toolbar_icons.h"

#include <QString>

// The icons live in a static library, whose resource registration the linker
// drops unless something refers to it. Outside any namespace, because the
// macro declares the registration function where it is used.
static void registerIconResources() {
    Q_INIT_RESOURCE(xiaoxi_icons);
}

namespace xiaoxi::toolbar_icons {

namespace {

QIcon fromResource(const char* fileName) {
    // A function-local static is initialised once, even across threads. The comma operator runs
    // the registration and then yields true.
    [[maybe_unused]] static const bool registered = (registerIconResources(), true);
    // The name must match a file in the resource's icons prefix, spelled as in the resource list.
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(fileName));
}

}  // namespace

QIcon search() {
    return fromResource("search.svg");
}
QIcon save() {
    return fromResource("save.svg");
}
QIcon positiveOnly() {
    return fromResource("positive-only.svg");
}
QIcon integerOnly() {
    return fromResource("integer-only.svg");
}
QIcon showCorrectAnswer() {
    return fromResource("show-correct-answer.svg");
}
QIcon mixedOff() {
    return fromResource("mixed-off.svg");
}
QIcon mixedOn() {
    return fromResource("mixed-on.svg");
}
QIcon fillInBlank() {
    return fromResource("fill-in-blank.svg");
}
QIcon correctWrongAnswers() {
    return fromResource("correct-wrong-answers.svg");
}
QIcon deleteRow() {
    return fromResource("delete-row.svg");
}
QIcon clearTable() {
    return fromResource("clear-table.svg");
}
QIcon clearArchive() {
    return fromResource("clear-archive.svg");
}
QIcon help() {
    return fromResource("help.svg");
}
QIcon notebook() {
    return fromResource("notebook.svg");
}
QIcon timedTest() {
    return fromResource("timed-test.svg");
}
QIcon statistics() {
    return fromResource("statistics.svg");
}
QIcon questionSettings() {
    return fromResource("question-settings.svg");
}
QIcon worksheet() {
    return fromResource("worksheet.svg");
}
QIcon exportGrid() {
    return fromResource("export-grid.svg");
}
QIcon exportArchive() {
    return fromResource("export-archive.svg");
}
QIcon programIcon() {
    return fromResource("xiaoxi-math.svg");
}

}  // namespace xiaoxi::toolbar_icons
