#pragma once
// What the program sets on its QApplication before the first window: shared by main() and the
// benchmarks, so they measure the program as it starts.

class QApplication;

namespace app {

// Pages come and go, the navigator ends the program; the program's icon; the diagnostic lines
// through the logging categories.
void prepareApplication(QApplication& app);

}  // namespace app
