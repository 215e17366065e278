#include "app/process_state.h"

#include "app/main_setup_state.h"
#include "camsetup/cam_setup_state.h"
#include "catalogue/cam_model.h"
#include "catalogue/ui_string_set.h"
#include "sendset/send_page_state.h"
#include "setfile/menu_file.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "setfile/set_file.h"
#include "wireless/wireless_page_state.h"

void ProcessState_Reset()
{
    CamModel_ResetSelection();
    RecordText_SetCodePage(std::nullopt);
    MenuFile_ResetState();
    SendSet_ResetState();
    CamSetupState_Reset();
    WirelessPageState_Reset();
    SendPageState_Reset();
    MainSetupState_Reset();
}
