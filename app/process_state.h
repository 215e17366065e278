#pragma once
// One way back to the state of a freshly started process: every global record, selection,
// first-opening flag and the output folder. Tests call it before each case.

void ProcessState_Reset();
