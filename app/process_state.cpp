#include "app/process_state.h"

#include "catalogue/ui_string_set.h"
#include "sendset/send_page_state.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "setfile/set_file.h"
#include "wireless/wireless_page_state.h"

void ProcessState_Reset()
{
    g_byUiLanguage = UI_LANGUAGE_ENGLISH;
    g_szSavePath = SetFile_InitialSavePath();
    RecordText_SetCodePage(std::nullopt);
    SendSet_ResetState();
    WirelessPageState_Reset();
    SendPageState_Reset();
}
