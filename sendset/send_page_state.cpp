/*
 * Holds the run-wide first-opening flag; SendPageState_Reset sets it back to true.
 */
#include "sendset/send_page_state.h"

bool g_bSendPageFirstOpening = true;

void SendPageState_Reset()
{
    g_bSendPageFirstOpening = true;
}
