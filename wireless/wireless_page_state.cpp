#include "wireless/wireless_page_state.h"

#include <cstdio>

#include "base/diag.h"
#include "catalogue/cam_model.h"
#include "setfile/send_set.h"
#include "wireless/operator_presets.h"
#include "wireless/send_options.h"

int s_eFtpEditUse = FTP_EDIT_USE_FTP;
bool g_bWirelessPageFirstOpening = true;
int g_bNoRemoteCmd22 = 0;
bool g_bWirelessPageFtpGroupShown = false;

namespace {

// Brings the record into a state this model and the page can show.
void correctRecord(std::uint16_t modelId)
{
    // The saved copy may come from a run of the pages with another model selected; the camera
    // rejects a file whose flag word is not its own.
    g_sSendSet.StructFlag = SendSet_ExpectedStructFlag(modelId);

    S_SEND_SET& s = g_sSendSet;
    s.DebugFlag = 0;
    if (CamModel_IsWifi(modelId)) {
        s.byOperatorCountry = OPERATOR_COUNTRY_OTHERS;
        if (s.bySendBy == SEND_BY_MMS || s.bySendBy == SEND_BY_FTP)
            s.bySendBy = SEND_BY_EMAIL;
        s.byRemoteSwitch = 0;
        s.byRemoteInterval = REMOTE_INTERVAL_OFF;
    }
    if (s.byOperatorCountry > OPERATOR_COUNTRY_OTHERS)
        s.byOperatorCountry = 0;
    if (s.byOperator >= OPERATORS_PER_COUNTRY)
        s.byOperator = 0;
    if (s.bySendBy == SEND_BY_MMS)
        s.bySendBy = SEND_BY_EMAIL;
    // The directory type list has Root and Specify; any other value opens the directory field
    // like Specify, so the record says Specify and the list shows it.
    if (s.sFtpSet.iFtpDirType != FTP_DIR_TYPE_ROOT)
        s.sFtpSet.iFtpDirType = FTP_DIR_TYPE_SPECIFY;
    // A channel this program does not know is shown as Off; keep the record saying the same, so
    // Next Page checks and Generate writes what the user sees.
    if (s.bySendBy > SEND_BY_CLOUD)
        s.bySendBy = SEND_BY_OFF;
    Diag_Page("#\t bySendBy=%d, byOperatorCountry=%d \t#\n", s.bySendBy, s.byOperatorCountry);
}

// The FTP group's labelling of a record just read: FTP for the FTP channel, the cloud's else.
void labelFtpGroupFromRecord()
{
    s_eFtpEditUse = g_sSendSet.bySendBy == SEND_BY_FTP ? FTP_EDIT_USE_FTP : FTP_EDIT_USE_CLOUD;
}

}  // namespace

WirelessRecordSource WirelessPage_PrepareRecord(const std::string& folder, std::uint16_t modelId)
{
    const bool first = g_bWirelessPageFirstOpening;
    WirelessRecordSource source = WirelessRecordSource::SavedCopy;
    if (first) {
        if (SendSet_LoadPath(SendSet_PathIn(folder), 0, SendSet_ExpectedStructFlag(modelId)).ok) {
            source = WirelessRecordSource::File;
        } else {
            SendSet_SetDefaults(modelId);
            source = WirelessRecordSource::Defaults;
        }
        g_bWirelessPageFirstOpening = false;
    } else {
        g_sSendSet = g_sSendSetSaved;
    }
    correctRecord(modelId);
    if (first)
        labelFtpGroupFromRecord();
    return source;
}

bool WirelessPage_LoadFromCard(const std::string& folder, std::uint16_t modelId)
{
    const S_SEND_SET before = g_sSendSet;
    if (!SendSet_LoadPath(SendSet_PathIn(folder), 0, SendSet_ExpectedStructFlag(modelId)).ok) {
        g_sSendSet = before;
        return false;
    }
    correctRecord(modelId);
    labelFtpGroupFromRecord();
    g_bWirelessPageFirstOpening = false;
    WirelessPage_SaveRecord();
    return true;
}

void WirelessPage_SaveRecord() { g_sSendSetSaved = g_sSendSet; }

bool WirelessPage_IsManualMode() { return g_sSendSet.byOperatorCountry >= OPERATOR_COUNTRY_OTHERS; }

void WirelessPageState_Reset()
{
    s_eFtpEditUse = FTP_EDIT_USE_FTP;
    g_bWirelessPageFirstOpening = true;
    g_bWirelessPageFtpGroupShown = false;
    g_bNoRemoteCmd22 = 0;
}
