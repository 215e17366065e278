/*
 * Clears the record text's code page back to no value.
 */
#include "app/process_state.h"

#include "catalogue/ui_string_set.h"
#include "setfile/record_text.h"
#include "setfile/set_file.h"

void ProcessState_Reset()
{
    RecordText_SetCodePage(std::nullopt);
}
