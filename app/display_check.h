#pragma once
// Whether the program can open a window at all, asked before Qt starts so that a machine
// without a display gets one plain line instead of a platform-plugin error.

#include <string>

namespace app {

// Empty when a display (or an explicit Qt platform) is there; otherwise the line to print.
std::string displayProblem();

}  // namespace app
