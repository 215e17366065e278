/*
 * Loads, checks, stores and defaults the send settings record of CFG.BIN, and writes a diagnostic
 * dump of it. loadSendFile reads the file into a scratch copy and rejects it when the flag word
 * differs from the expected one; otherwise it normalises several fields, dumps the record and,
 * when asked, checks its time stamp against a given one. storeSendFile sets a flag bit in the
 * first byte through the store's stamp callback and writes the file private to its owner.
 * setSendDefaults builds a fresh record whose flag word depends only on whether the model is
 * Wi-Fi.
 */
#include "setfile/send_set.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/diag.h"
#include "catalogue/cam_model.h"
#include "setfile/record_text.h"

std::uint16_t setfile::expectedStructFlag(std::uint16_t modelId)
{
    return catalogue::isWifi(modelId) ? STRUCT_FLAG_WIFI : STRUCT_FLAG_MOBILE;
}

std::string setfile::sendPathIn(std::string_view folder) { return setfile::buildPath(folder, SEND_FILE_NAME); }

namespace {

// Stands in for every password and the app secret in the dump, so their text is not written to the
// diagnostic file.
constexpr const char* kMasked = "***";

// A text of the record for a diagnostic line: escaped, so a crafted card cannot drive the
// terminal or fake lines.
template <std::size_t N>
std::string text(const char (&field)[N])
{
    // Decodes the field by the PC's code page, reading no further than the field's end, then
    // escapes it.
    return setfile::printable(setfile::recordText(field));
}

// remoteIntervalAsLoaded is passed in because loadSendFile has already rewritten byRemoteInterval
// by the time the dump runs.
void printDump(const S_SEND_SET& s, std::uint8_t remoteIntervalAsLoaded)
{
    base::diagFile("g_sSendSet.bySendBy=%d\n", s.bySendBy);
    for (int i = 0; i < 4; ++i) {
        base::diagFile("g_sSendSet.uwRecpLen[%d]=%d\n", i, s.uwRecpLen[i]);
        base::diagFile("g_sSendSet.szRecp[%d]=\"%s\"\n", i, text(s.szRecp[i]).c_str());
    }
    base::diagFile("g_sSendSet.bySendFileNum=%d\n", s.bySendFileNum);
    // The i < 4 bound keeps the index inside the array whatever bySendFileNum holds.
    for (int i = 0; i < s.bySendFileNum && i < 4; ++i)
        base::diagFile("g_sSendSet.szFileFullName[%d]=\"%s\"\n", i, text(s.szFileFullName[i]).c_str());
    base::diagFile("g_sSendSet.byOperatorCountry=%d\n", s.byOperatorCountry);
    base::diagFile("%s:\"%s\"\n", "Url", text(s.sMmsSet.szUrl).c_str());
    base::diagFile("%s:\"%s\"\n", "Apn", text(s.sMmsSet.szApn).c_str());
    base::diagFile("%s:\"%s\"\n", "Gateway", text(s.sMmsSet.szGateway).c_str());
    base::diagFile("%s:\"%s\"\n", "Port", text(s.sMmsSet.szPort).c_str());
    base::diagFile("%s:\"%s\"\n", "Account", text(s.sMmsSet.szAccount).c_str());
    base::diagFile("%s:\"%s\"\n", "Password", kMasked);
    base::diagFile("g_sSendSet.sSmtpSet.szWLNetApN=\"%s\"\n", text(s.sSmtpSet.szWLNetApN).c_str());
    base::diagFile("g_sSendSet.sSmtpSet.szWLNetAccount=\"%s\"\n", text(s.sSmtpSet.szWLNetAccount).c_str());
    base::diagFile("g_sSendSet.sSmtpSet.szWLNetPassword=\"%s\"\n", kMasked);
    base::diagFile("g_sSendSet.sSmtpSet.szServer=\"%s\"\n", text(s.sSmtpSet.szServer).c_str());
    base::diagFile("g_sSendSet.sSmtpSet.iPort=%d\n", s.sSmtpSet.iPort);
    base::diagFile("g_sSendSet.sSmtpSet.szAddr=\"%s\"\n", text(s.sSmtpSet.szAddr).c_str());
    base::diagFile("g_sSendSet.sSmtpSet.szUserName=\"%s\"\n", text(s.sSmtpSet.szUserName).c_str());
    base::diagFile("g_sSendSet.sSmtpSet.szPassword=\"%s\"\n", kMasked);
    base::diagFile("Time(%d-%d-%d, %d:%d:%d), bSet=%d\n", s.sTime.byYear, s.sTime.byMonth, s.sTime.byDay,
                s.sTime.byHour, s.sTime.byMinute, s.sTime.bySecond, s.bSet);
    base::diagFile("g_sSendSet.bySendMode=%d\n", s.bySendMode);
    base::diagFile("g_sSendSet.bySendImgSize=%d\n", s.bySendImgSize);
    base::diagFile("g_sSendSet.uwMaxSendImgNum=%d\n", s.uwMaxSendImgNum);
    base::diagFile("g_sSendSet.szRemotePhoneNum=\"%s\"\n", text(s.szRemotePhoneNum).c_str());
    base::diagFile("g_sSendSet.byRemoteInterval=%d\n", remoteIntervalAsLoaded);
    base::diagFile("g_sSendSet.byRemoteSwitch=%d\n", s.byRemoteSwitch);
    base::diagFile("g_sSendSet.byOperatorCountry=%d\n", s.byOperatorCountry);
    base::diagFile("g_sSendSet.byOperator=%d\n", s.byOperator);
    base::diagFile("g_sSendSet.byDailySendTime=%d\n", s.byDailySendTime);
    // FTP and cloud settings are dumped only when they are the send method in use.
    if (s.bySendBy == SEND_BY_FTP) {
        base::diagFile("g_sSendSet.sFtpSet.szFtpDir=\"%s\"\n", text(s.sFtpSet.szFtpDir).c_str());
        base::diagFile("g_sSendSet.sFtpSet.szServer=\"%s\"\n", text(s.sFtpSet.szServer).c_str());
        base::diagFile("g_sSendSet.sFtpSet.szUserName=\"%s\"\n", text(s.sFtpSet.szUserName).c_str());
        base::diagFile("g_sSendSet.sFtpSet.szPassword=\"%s\"\n", kMasked);
        base::diagFile("g_sSendSet.sFtpSet.iPort=%d\n", s.sFtpSet.iPort);
        base::diagFile("g_sSendSet.sFtpSet.iFtpDirType=%d\n", s.sFtpSet.iFtpDirType);
    }
    if (s.bySendBy == SEND_BY_CLOUD) {
        base::diagFile("g_sSendSet.sVurAzidiSet.szAppKey\t=%s\n", text(s.sVurAzidiSet.szAppKey).c_str());
        base::diagFile("g_sSendSet.sVurAzidiSet.szAppSecret\t=%s\n", kMasked);
        base::diagFile("g_sSendSet.sVurAzidiSet.szSimCardNum\t=%s\n", text(s.sVurAzidiSet.szSimCardNum).c_str());
    }
    base::diagFile("g_sSendSet.sLongitude=%d,%d,%d,%d\n", s.sLongitude.byDir, s.sLongitude.byDeg, s.sLongitude.byMin,
                s.sLongitude.bySec);
    base::diagFile("g_sSendSet.sLatitude=%d,%d,%d,%d\n", s.sLatitude.byDir, s.sLatitude.byDeg, s.sLatitude.byMin,
                s.sLatitude.bySec);
}

}  // namespace

SetFileLoadResult setfile::loadSendFile(S_SEND_SET& record, const std::string& path, const SendGenTime* verify,
                                        std::uint16_t expectedFlag)
{
    base::diagFile("sizeof = %d\n", static_cast<int>(sizeof(S_SEND_SET)));
    // A scratch copy means a failed read leaves record as it was.
    S_SEND_SET loaded;
    SetFileLoadResult result = setfile::loadRecord(path, &loaded, sizeof(S_SEND_SET));
    if (!result.ok)
        return result;
    base::diagFile("_bufsiz = %d\n", BUFSIZ);
    // A different flag word resets record to zeros carrying only the expected flag, and marks the
    // result not ok even though the read succeeded.
    if (loaded.StructFlag != expectedFlag) {
        base::diagFile("StructFlag is different!\n");
        record = S_SEND_SET{};
        record.StructFlag = expectedFlag;
        result.ok = false;
        return result;
    }
    record = loaded;
    S_SEND_SET& s = record;
    base::diagFile("IF_SEND_BY_APP_SET_FLG=%d\n", (s.bySendBy & IF_SEND_BY_APP_SET_FLG) ? 1 : 0);
    // The app-set bit that storeSendFile stamps is logged and then cleared, so in memory bySendBy
    // holds only the send method.
    s.bySendBy &= static_cast<std::uint8_t>(~IF_SEND_BY_APP_SET_FLG);
    // A file count above the array's 4 entries is treated as none.
    if (s.bySendFileNum > 4)
        s.bySendFileNum = 0;
    // Send mode and the maximum image count are reset to 0 on every load, whatever the file held.
    s.bySendMode = 0;
    s.uwMaxSendImgNum = 0;
    const std::uint8_t intervalAsLoaded = s.byRemoteInterval;
    // Values above REMOTE_INTERVAL_OFF drop the interval to 0 and turn the switch on; exactly
    // REMOTE_INTERVAL_OFF turns it off, anything below turns it on. The file's own switch byte is
    // ignored.
    if (s.byRemoteInterval > REMOTE_INTERVAL_OFF) {
        s.byRemoteInterval = 0;
        s.byRemoteSwitch = 1;
    } else {
        s.byRemoteSwitch = s.byRemoteInterval == REMOTE_INTERVAL_OFF ? 0 : 1;
    }
    printDump(s, intervalAsLoaded);
    // With no stamp to verify, a matching flag word is enough for ok.
    if (!verify)
        return result;
    const std::uint8_t* stamp = &s.sTime.byYear;
    // Compares verify->size() bytes starting at sTime.byYear; on a mismatch the normalised record
    // is kept but the result is marked not ok.
    result.ok = std::memcmp(stamp, verify->data(), verify->size()) == 0;
    return result;
}

SetFileStoreResult setfile::storeSendFile(const S_SEND_SET& record, const std::string& path)
{
    // CFG.BIN holds passwords: private to its owner (0600 on POSIX).
    SetFileStoreOptions options;
    // The stamp sets the app-set bit in byte 0, bySendBy, of the bytes written; loadSendFile
    // clears it again on the next load.
    options.stamp = [](std::uint8_t* bytes) { bytes[0] |= IF_SEND_BY_APP_SET_FLG; };
    options.privateFile = true;
    return setfile::storePathWith(path, &record, sizeof(S_SEND_SET), options);
}

void setfile::setSendDefaults(S_SEND_SET& record, std::uint16_t modelId)
{
    // Starts from an all-zero record, so every field not set below, the text fields included, is
    // zero.
    record = S_SEND_SET{};
    record.StructFlag = setfile::expectedStructFlag(modelId);
    record.bySendBy = SEND_BY_EMAIL;
    // The FTP folder defaults to "/", which easily fits the 33-byte field.
    setfile::setRecordText(record.sFtpSet.szFtpDir, "/");
    record.uwMaxSendImgNum = 0;
    record.byRemoteSwitch = 0;
    record.byRemoteInterval = REMOTE_INTERVAL_OFF;
    record.sFtpSet.iPort = 21;
    record.sLatitude.byDir = 1;
}
