#include "cli/commands.h"

// Windows writes no core file of a console program unless the user configured crash dumps for
// it: nothing to turn off.
void cli::keepSecretsOutOfCoreDumps() {}
