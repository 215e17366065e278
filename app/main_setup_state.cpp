/*
 * Keeps one process-wide flag: true at start and after Reset, false once cleared.
 */
#include "app/main_setup_state.h"

namespace {
bool s_bFirstOpening = true;
}

bool MainSetupState_IsFirstOpening() { return s_bFirstOpening; }
void MainSetupState_ClearFirstOpening() { s_bFirstOpening = false; }
void MainSetupState_Reset() { s_bFirstOpening = true; }
