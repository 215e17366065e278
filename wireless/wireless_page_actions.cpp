/*
 * The page's user actions as widget-free functions over the send record and the page memory. Most
 * actions edit the record first, then call refresh. Refresh computes the enabling from
 * currentInputs, keeps the FTP group labelling and its shown flag, takes network presets on FTP
 * and cloud, writes "/" for a root directory and pins a WiFi model's country to Others. Callers
 * add the field groups they changed to the returned step's show mask. An empty step means the
 * action changed nothing and the page leaves its controls as they are.
 */
#include "wireless/wireless_page_actions.h"

#include <cstring>

#include "base/diag.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "wireless/operator_presets.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_state.h"

namespace {

template <std::size_t N>
void clearRecordText(char (&field)[N])
{
    // Zeroes all N bytes, so no earlier characters remain anywhere in the field.
    std::memset(field, 0, N);
}

// Only a remote switch of exactly 1 adds the MMS group; any other value adds nothing.
unsigned remoteMms(const S_SEND_SET& s) { return s.byRemoteSwitch == 1 ? WIRELESS_GROUP_MMS : 0u; }

}  // namespace

S_WIRELESS_PAGE_INPUTS wireless::currentInputs(const S_SEND_SET& record, const PageMemory& pages,
                                               const S_WIRELESS_PAGE_CONTEXT& ctx)
{
    const S_SEND_SET& s = record;
    S_WIRELESS_PAGE_INPUTS in;
    in.sendBy = s.bySendBy;
    in.operatorCountry = s.byOperatorCountry;
    in.operatorIndex = s.byOperator;
    in.remote = s.byRemoteSwitch == 1;
    in.noRemoteCmd22 = ctx.noRemoteCmd22;
    in.wifi = ctx.wifi;
    // The shown flag and labelling come from page memory, so they carry over to later openings in
    // the run.
    in.ftpGroupShownBefore = pages.wirelessFtpGroupShown;
    in.ftpEditUse = pages.ftpEditUse;
    in.ftpDirType = s.sFtpSet.iFtpDirType;
    return in;
}

S_WIRELESS_PAGE_STEP wireless::refresh(S_SEND_SET& record, PageMemory& pages, const S_WIRELESS_PAGE_CONTEXT& ctx, bool showFtpRecord)
{
    S_SEND_SET& s = record;
    S_WIRELESS_PAGE_STEP step;
    // The enabling reflects the record as the action left it, before this function's own edits
    // below.
    step.enabling = wireless::enabling(wireless::currentInputs(record, pages, ctx));
    const WirelessChannel channel = wireless::channelOf(s.bySendBy);
    const bool ftpOrCloud = channel == WirelessChannel::Ftp || channel == WirelessChannel::Cloud;

    if (channel != WirelessChannel::Off) {
        if (ftpOrCloud) {
            // Copies the labelling the enabling chose (FTP or cloud), so a later Off channel keeps
            // showing the same labelling.
            pages.ftpEditUse = step.enabling->ftpEditUse;
            base::diagPage("~~~SendBy=%d, DebugFlag=%d~~~\r\n", s.bySendBy, s.DebugFlag);
            // In preset mode the network fields take the selected operator's values.
            if (!wireless::isManualMode(s))
                wireless::applyNetPreset(s, s.byOperatorCountry, s.byOperator);
        }
        step.show |= WIRELESS_GROUP_NETWORK | remoteMms(s);
        // Once set, enabling keeps the FTP group in view even after the channel returns to Off.
        pages.wirelessFtpGroupShown = true;
    }

    if (ftpOrCloud) {
        const bool root = s.sFtpSet.iFtpDirType == FTP_DIR_TYPE_ROOT;
        if (root)
            setfile::setRecordText(s.sFtpSet.szFtpDir, "/");
        if (channel == WirelessChannel::Ftp) {
            // Without showFtpRecord on a root directory, only the directory is shown again, so the
            // forced "/" appears while the other typed FTP fields stay.
            if (showFtpRecord)
                step.show |= WIRELESS_GROUP_FTP;
            else if (root)
                step.show |= WIRELESS_GROUP_FTP_DIR;
        } else if (showFtpRecord) {
            step.show |= WIRELESS_GROUP_CLOUD;
        }
    }

    // Country Others (43) and above counts as manual input in the enabling rules.
    if (ctx.wifi)
        s.byOperatorCountry = OPERATOR_COUNTRY_OTHERS;
    return step;
}

S_WIRELESS_PAGE_STEP wireless::pageOpened(S_SEND_SET& record, PageMemory& pages, const S_WIRELESS_PAGE_CONTEXT& ctx)
{
    S_WIRELESS_PAGE_STEP step = wireless::refresh(record, pages, ctx, true);
    const S_SEND_SET& s = record;
    // On the other channels, only the groups refresh chose show record values at opening.
    if (s.bySendBy == SEND_BY_EMAIL || s.byRemoteSwitch == 1)
        step.show |= WIRELESS_GROUP_NETWORK | WIRELESS_GROUP_SENDER;
    return step;
}

S_WIRELESS_PAGE_STEP wireless::chooseSendOption(S_SEND_SET& record, PageMemory& pages, const S_WIRELESS_PAGE_CONTEXT& ctx, int position)
{
    S_SEND_SET& s = record;
    const std::uint8_t sendBy = wireless::sendByFromComboIndex(position, ctx.wifi);
    // Picking the current channel returns an empty step, so nothing is refreshed or shown again.
    if (sendBy == s.bySendBy)
        return {};
    s.bySendBy = sendBy;
    if (sendBy != SEND_BY_CLOUD)
        base::diagPage("DebugFlag = %d\n", s.DebugFlag);
    if (sendBy == SEND_BY_FTP || sendBy == SEND_BY_CLOUD)
        pages.ftpEditUse = sendBy == SEND_BY_FTP ? FTP_EDIT_USE_FTP : FTP_EDIT_USE_CLOUD;
    S_WIRELESS_PAGE_STEP step = wireless::refresh(record, pages, ctx, true);
    step.keepTyped = true;
    return step;
}

S_WIRELESS_PAGE_STEP wireless::chooseOperatorMode(S_SEND_SET& record, PageMemory& pages, const S_WIRELESS_PAGE_CONTEXT& ctx, int position)
{
    S_SEND_SET& s = record;
    const bool manual = wireless::isManualMode(s);
    // The country is set to Others before refresh, so the enabling already sees manual mode and
    // opens the MMS and network fields.
    if (position == OPERATOR_MODE_MANUAL && !manual) {
        s.byOperatorCountry = OPERATOR_COUNTRY_OTHERS;
        // Refresh runs first and the fields are emptied afterwards; the MMS and network groups
        // then show the emptied record.
        S_WIRELESS_PAGE_STEP step = wireless::refresh(record, pages, ctx, false);
        // Manual input starts empty.
        S_MMS_SET& mms = s.sMmsSet;
        clearRecordText(mms.szUrl);
        clearRecordText(mms.szApn);
        clearRecordText(mms.szGateway);
        clearRecordText(mms.szPort);
        clearRecordText(mms.szAccount);
        clearRecordText(mms.szPassword);
        clearRecordText(s.sSmtpSet.szWLNetApN);
        clearRecordText(s.sSmtpSet.szWLNetAccount);
        clearRecordText(s.sSmtpSet.szWLNetPassword);
        step.show |= WIRELESS_GROUP_MMS | WIRELESS_GROUP_NETWORK;
        return step;
    }
    if (position == OPERATOR_MODE_PRESET && manual) {
        // Leaving manual input always lands on the first operator of the first country.
        s.byOperatorCountry = 0;
        s.byOperator = 0;
        wireless::applyMmsPreset(s, 0, 0);
        wireless::applyNetPreset(s, 0, 0);
        S_WIRELESS_PAGE_STEP step = wireless::refresh(record, pages, ctx, false);
        step.show |= WIRELESS_GROUP_MMS;
        return step;
    }
    return {};
}

S_WIRELESS_PAGE_STEP wireless::chooseCountry(S_SEND_SET& record, PageMemory& pages, const S_WIRELESS_PAGE_CONTEXT& ctx, int country)
{
    S_SEND_SET& s = record;
    // A country in manual mode, out of range, or already selected is ignored.
    if (wireless::isManualMode(s) || country < 0 || country >= OPERATOR_COUNTRY_COUNT ||
        country == s.byOperatorCountry)
        return {};
    s.byOperatorCountry = static_cast<std::uint8_t>(country);
    s.byOperator = 0;
    // Here refresh runs before the presets; the NETWORK and MMS groups then show the preset values
    // just written.
    S_WIRELESS_PAGE_STEP step = wireless::refresh(record, pages, ctx, false);
    wireless::applyMmsPreset(s, country, 0);
    wireless::applyNetPreset(s, country, 0);
    step.show |= WIRELESS_GROUP_NETWORK | remoteMms(s);
    return step;
}

S_WIRELESS_PAGE_STEP wireless::chooseOperator(S_SEND_SET& record, int position)
{
    S_SEND_SET& s = record;
    if (wireless::isManualMode(s) || position < 0 || position >= OPERATORS_PER_COUNTRY || position == s.byOperator)
        return {};
    s.byOperator = static_cast<std::uint8_t>(position);
    wireless::applyMmsPreset(s, s.byOperatorCountry, s.byOperator);
    wireless::applyNetPreset(s, s.byOperatorCountry, s.byOperator);
    S_WIRELESS_PAGE_STEP step;
    // There is no refresh, so the step carries no enabling and the page keeps its current enabling
    // and lists.
    step.show = WIRELESS_GROUP_NETWORK | remoteMms(s);
    return step;
}

S_WIRELESS_PAGE_STEP wireless::chooseDirType(S_SEND_SET& record, int position)
{
    // A negative position is ignored.
    if (position < 0)
        return {};
    S_FTP_SET& ftp = record.sFtpSet;
    ftp.iFtpDirType = position;
    if (position == FTP_DIR_TYPE_ROOT)
        setfile::setRecordText(ftp.szFtpDir, "/");
    S_WIRELESS_PAGE_STEP step;
    // The directory field is open for every type except Root, and the directory group shows the
    // record's directory, which is "/" on Root.
    step.ftpDirEnabled = position != FTP_DIR_TYPE_ROOT;
    step.show = WIRELESS_GROUP_FTP_DIR;
    return step;
}
