#include "wireless/wireless_page_state.h"

#include <cstdio>

#include "base/diag.h"
#include "catalogue/cam_model.h"
#include "setfile/send_set.h"
#include "wireless/operator_presets.h"
#include "wireless/send_options.h"

namespace {

// Brings the record into a state this model and the page can show.
void correctRecord(S_SEND_SET& s, std::uint16_t modelId)
{
    // The saved copy may come from a run of the pages with another model selected; the camera
    // rejects a file whose flag word is not its own.
    s.StructFlag = setfile::expectedStructFlag(modelId);

    s.DebugFlag = 0;
    if (catalogue::isWifi(modelId)) {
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
    base::diagPage("#\t bySendBy=%d, byOperatorCountry=%d \t#\n", s.bySendBy, s.byOperatorCountry);
}

// The FTP group's labelling of a record just read: FTP for the FTP channel, the cloud's else.
void labelFtpGroupFromRecord(const S_SEND_SET& record, PageMemory& pages)
{
    pages.ftpEditUse = record.bySendBy == SEND_BY_FTP ? FTP_EDIT_USE_FTP : FTP_EDIT_USE_CLOUD;
}

}  // namespace

WirelessRecordSource wireless::prepareRecord(SendSession& send, PageMemory& pages, const std::string& folder,
                                             std::uint16_t modelId)
{
    const bool first = pages.wirelessFirstOpening;
    WirelessRecordSource source = WirelessRecordSource::SavedCopy;
    if (first) {
        if (setfile::loadSendFile(send.record, setfile::sendPathIn(folder), nullptr, setfile::expectedStructFlag(modelId)).ok) {
            source = WirelessRecordSource::File;
        } else {
            setfile::setSendDefaults(send.record, modelId);
            source = WirelessRecordSource::Defaults;
        }
        pages.wirelessFirstOpening = false;
    } else {
        send.record = send.saved;
    }
    correctRecord(send.record, modelId);
    if (first)
        labelFtpGroupFromRecord(send.record, pages);
    return source;
}

bool wireless::loadFromCard(SendSession& send, PageMemory& pages, const std::string& folder,
                            std::uint16_t modelId)
{
    const S_SEND_SET before = send.record;
    if (!setfile::loadSendFile(send.record, setfile::sendPathIn(folder), nullptr, setfile::expectedStructFlag(modelId)).ok) {
        send.record = before;
        return false;
    }
    correctRecord(send.record, modelId);
    labelFtpGroupFromRecord(send.record, pages);
    pages.wirelessFirstOpening = false;
    wireless::saveRecord(send);
    return true;
}

void wireless::preselectCountry(S_SEND_SET& record, std::string_view locale)
{
    if (wireless::isManualMode(record))
        return;
    record.byOperatorCountry = static_cast<std::uint8_t>(wireless::countryForLocale(locale));
    record.byOperator = 0;
}

void wireless::saveRecord(SendSession& send) { send.saved = send.record; }

bool wireless::isManualMode(const S_SEND_SET& record)
{
    return record.byOperatorCountry >= OPERATOR_COUNTRY_OTHERS;
}
