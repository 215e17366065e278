/*
 * Maps the send options selector's list position to and from the record's bySendBy, and picks each
 * selector's two-language entry list by whether the model is WiFi.
 */
#include "wireless/send_options.h"

#include "setfile/send_set.h"

std::uint8_t wireless::sendByFromComboIndex(int position, bool wifi)
{
    switch (position) {
    case 0: return SEND_BY_OFF;
    case 1: return SEND_BY_EMAIL;
    case 2: return wifi ? SEND_BY_CLOUD : SEND_BY_FTP;
    case 3: return SEND_BY_CLOUD;
    case 5: return SEND_BY_MMS;
    default: return SEND_BY_OFF;
    }
}

int wireless::sendByToComboIndex(std::uint8_t bySendBy, bool wifi)
{
    switch (bySendBy) {
    case SEND_BY_EMAIL: return 1;
    case SEND_BY_FTP: return 2;
    // Cloud sits at position 2 on WiFi models, which lack the FTP entry, so
    // sendByFromComboIndex(2, true) gives it back.
    case SEND_BY_CLOUD: return wifi ? 2 : 3;
    default: return 0;
    }
}

std::span<const S_UI_STRING_SET> wireless::sendOptionEntries(bool wifi)
{
    if (wifi)
        return kSendOptionsWifi;
    return kSendOptionsMobile;
}

std::span<const S_UI_STRING_SET> wireless::operatorModeEntries(bool wifi)
{
    if (wifi)
        return kOperatorModeWifi;
    return kOperatorModeMobile;
}
