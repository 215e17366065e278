#include "sendset/send_page_state.h"

int g_bNoRemoteCmd22 = 0;
bool g_bSendPageFirstOpening = true;

void SendPageState_Reset()
{
    g_bNoRemoteCmd22 = 0;
    g_bSendPageFirstOpening = true;
}
