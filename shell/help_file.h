// The toolbar's help entry: the help text, opened by the desktop's viewer for
// text files.
#pragma once

#include <QString>

namespace xiaoxi {

class Desktop;
class Prompts;

void openHelpFile(const QString& path, Desktop& desktop, Prompts& prompts);

}  // namespace xiaoxi
