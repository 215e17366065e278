#include "wireless/wireless_page_enabling.h"

#include "setfile/send_set.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_fields.h"
#include "wireless/wireless_page_state.h"

WirelessChannel wireless::channelOf(std::uint8_t bySendBy)
{
    switch (bySendBy) {
    case SEND_BY_EMAIL:
    case SEND_BY_MMS:
        return WirelessChannel::Email;
    case SEND_BY_FTP:
        return WirelessChannel::Ftp;
    case SEND_BY_CLOUD:
        return WirelessChannel::Cloud;
    default:
        return WirelessChannel::Off;
    }
}

S_WIRELESS_PAGE_ENABLING wireless::enabling(const S_WIRELESS_PAGE_INPUTS& in)
{
    using C = WirelessControl;
    S_WIRELESS_PAGE_ENABLING e;
    auto at = [&e](C c) -> S_WIRELESS_CONTROL_STATE& { return e.controls[wireless::controlIndex(c)]; };

    const WirelessChannel channel = wireless::channelOf(in.sendBy);
    const bool on = channel != WirelessChannel::Off;
    const bool ftpOrCloud = channel == WirelessChannel::Ftp || channel == WirelessChannel::Cloud;
    const bool manual = in.operatorCountry >= OPERATOR_COUNTRY_OTHERS;

    // Selectors. With the channel Off the operator lists keep what they hold, closed.
    if (channel == WirelessChannel::Off)
        e.sendOptionPosition = 0;
    else if (channel == WirelessChannel::Email)
        e.sendOptionPosition = 1;
    else
        e.sendOptionPosition = wireless::sendByToComboIndex(in.sendBy, in.wifi);
    at(C::OperatorMode).enabled = on && !in.wifi;
    at(C::Country).enabled = on && !manual;
    at(C::Operator).enabled = on && !manual;
    e.operatorLists.refill = on;
    e.operatorLists.manual = manual;
    e.operatorLists.modePosition = manual ? OPERATOR_MODE_MANUAL : OPERATOR_MODE_PRESET;
    e.operatorLists.country = manual ? 0 : in.operatorCountry;
    e.operatorLists.op = manual ? 0 : in.operatorIndex;
    // A WiFi camera has no operator: the operator labels and titles are drawn disabled.
    for (C c : {C::SendOptions, C::OperatorMode, C::Country, C::Operator})
        at(c).labelEnabled = !in.wifi;
    e.operatorGroupTitle = !in.wifi;

    // MMS: typed only in manual mode with remote control on; a label looks as its field does.
    // A preset's values show in plain text, so the user sees what will be written; its
    // password stays masked.
    for (C c : wireless::groupFields(WIRELESS_GROUP_MMS)) {
        at(c).enabled = on && in.remote && manual;
        at(c).labelEnabled = at(c).enabled;
    }
    e.mmsGroupTitle = at(C::MmsUrl).enabled;
    at(C::MmsPassword).masked = !manual;
    at(C::MmsBearer).enabled = false;

    // Network: typed in manual mode; a WiFi camera always takes its WiFi name and password
    // and never an APN.
    for (C c : wireless::groupFields(WIRELESS_GROUP_NETWORK))
        at(c).enabled = on && manual;
    at(C::NetPassword).masked = !manual;
    if (in.wifi) {
        at(C::NetApn).enabled = false;
        at(C::NetApn).labelEnabled = false;
        at(C::NetAccount).enabled = true;
        at(C::NetPassword).enabled = true;
    }

    // Sender: always on Email; on the other channels only for remote control, which needs the
    // sender unless command 22 is not used. The account follows the address and is never typed.
    const bool sender = channel == WirelessChannel::Email || (on && in.remote && in.noRemoteCmd22 == 0);
    for (C c : wireless::groupFields(WIRELESS_GROUP_SENDER))
        at(c).enabled = sender;
    at(C::SenderAccount).enabled = false;
    at(C::SenderAccount).labelEnabled = false;
    at(C::SenderPassword).masked = true;

    // FTP group: it follows the channel it serves (FTP fields or the cloud account in three of
    // them) and, once shown in this run, stays in view with the channel Off.
    e.ftpEditUse = !ftpOrCloud                      ? in.ftpEditUse
                   : channel == WirelessChannel::Ftp ? FTP_EDIT_USE_FTP
                                                     : FTP_EDIT_USE_CLOUD;
    e.ftpGroupShown = on || in.ftpGroupShownBefore;
    e.ftpAccountShown = e.ftpEditUse == FTP_EDIT_USE_FTP;
    for (C c : wireless::groupFields(WIRELESS_GROUP_FTP))
        at(c).enabled = ftpOrCloud;
    at(C::FtpDirType).enabled = ftpOrCloud;
    at(C::FtpDir).enabled = channel == WirelessChannel::Ftp && in.ftpDirType != FTP_DIR_TYPE_ROOT;
    at(C::FtpPassword).masked = true;
    at(C::FtpPort).masked = e.ftpEditUse == FTP_EDIT_USE_CLOUD;  // the login password
    e.ftpGroupTitles = !in.wifi;
    return e;
}
