#pragma once
// Process-wide state of the main window: whether its first opening (language from the system,
// output folder from the current directory) is still to come.

bool MainSetupState_IsFirstOpening();
void MainSetupState_ClearFirstOpening();
void MainSetupState_Reset();
