#pragma once
// Ctrl-C as a request to stop: apply --each-card finishes the card it is writing, then ends with
// its summary, instead of the process ending at once.

namespace cli {

// From now on Ctrl-C and kill (SIGINT, SIGTERM; Windows' Ctrl-C and Ctrl-Break) only ask to stop;
// a second one ends the process as before (a store in progress removes its temporary file).
void installStopRequest();
// Whether the user asked to stop.
bool stopRequested();

}  // namespace cli
