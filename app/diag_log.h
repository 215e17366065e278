#pragma once
// The program's diagnostic lines through Qt's logging: the file code's lines in the category
// trailcfg.file, the pages' in trailcfg.pages. Both are on unless the logging rules turn them
// off (QT_LOGGING_RULES="trailcfg.*=false" silences them, "trailcfg.pages=false" the pages'
// lines only), and their lines go to standard output unchanged, without a category prefix.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFileDiag)
Q_DECLARE_LOGGING_CATEGORY(lcPagesDiag)

namespace app {

// Hands the diagnostic lines to the two categories and installs the message handler that prints
// them; every other message goes on to the handler installed before.
void installDiagLog();

}  // namespace app
