#include "app/process_state.h"

#include "app/main_setup_state.h"
#include "camsetup/cam_setup_state.h"
#include "catalogue/cam_model.h"
#include "catalogue/ui_string_set.h"
#include "setfile/menu_file.h"
#include "setfile/record_text.h"
#include "setfile/set_file.h"

void ProcessState_Reset()
{
    CamModel_ResetSelection();
    g_byUiLanguage = UI_LANGUAGE_ENGLISH;
    g_szSavePath = SetFile_InitialSavePath();
    RecordText_SetCodePage(std::nullopt);
    MenuFile_ResetState();
    CamSetupState_Reset();
    MainSetupState_Reset();
}
