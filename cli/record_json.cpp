/*
 * Turns the camera's settings records into ordered JSON objects whose keys are the record members'
 * names, so show and similar output list them in the order the code inserts them. The three menu
 * record layouts share the helpers for the member runs they have in common, and the send record
 * masks its five password-like fields unless revealPasswords is set. Byte arrays become arrays of
 * numbers, and text fields go through recordText.
 */
#include "cli/record_json.h"

#include <string>

#include "setfile/record_text.h"

using nlohmann::ordered_json;

namespace {

// Only a non-empty secret is masked, so a blank password still shows as "" and can be told apart
// from a set one.
constexpr const char* kMasked = "***";

// One number per byte, N entries, reserved bytes included, so nothing in the record is hidden from
// the output.
template <std::size_t N>
ordered_json bytesArray(const std::uint8_t (&a)[N])
{
    ordered_json j = ordered_json::array();
    for (std::uint8_t b : a)
        j.push_back(b);
    return j;
}

template <std::size_t N>
std::string text(const char (&field)[N])
{
    return setfile::recordText(field);
}

// With revealPasswords the field reads like any text field. Otherwise the result is "" when
// fieldBytes finds nothing in the field, and "***" for any other content.
template <std::size_t N>
std::string secret(const char (&field)[N], const RecordJsonOptions& o)
{
    if (o.revealPasswords)
        return setfile::recordText(field);
    return setfile::fieldBytes(field, N).empty() ? std::string() : std::string(kMasked);
}

ordered_json coordinate(const S_COORDINATE& c)
{
    return ordered_json{{"byDir", c.byDir}, {"byDeg", c.byDeg}, {"byMin", c.byMin}, {"bySec", c.bySec}};
}

// Members shared by the 44- and 68-byte layouts, in record order, up to byLanguage.
template <typename R>
void commonHead(ordered_json& j, const R& r)
{
    // Used for the 44-byte layout and S_SET_MENU_DATA1; the 60 layout writes its head itself.
    j["byCapMode"] = r.byCapMode;
    j["byImgSize"] = r.byImgSize;
    j["byVideoSize"] = r.byVideoSize;
    j["byPicNum"] = r.byPicNum;
    j["byTimeStamp"] = r.byTimeStamp;
    j["bySenseLevel"] = r.bySenseLevel;
    j["bySidePir"] = r.bySidePir;
    j["byVideoLen"] = r.byVideoLen;
    j["byPirInterval"] = r.byPirInterval;
    j["byDateFormat"] = r.byDateFormat;
    j["byBeepSound"] = r.byBeepSound;
    j["bySdCycle"] = r.bySdCycle;
    j["byLanguage"] = r.byLanguage;
}

template <typename R>
void clockAndTimers(ordered_json& j, const R& r)
{
    // Used by all three menu layouts, always after the member that follows byLanguage (bySetClock,
    // byClockZone) or, in the 60 layout, after byReserved15.
    j["uwYear"] = r.uwYear;
    j["byMonth"] = r.byMonth;
    j["byDay"] = r.byDay;
    j["byHour"] = r.byHour;
    j["byMinute"] = r.byMinute;
    j["bySecond"] = r.bySecond;
    j["byTimer1Mode"] = r.byTimer1Mode;
    j["byTimer1StartHour"] = r.byTimer1StartHour;
    j["byTimer1StartMin"] = r.byTimer1StartMin;
    j["byTimer1EndHour"] = r.byTimer1EndHour;
    j["byTimer1EndMin"] = r.byTimer1EndMin;
    j["byTimer2Mode"] = r.byTimer2Mode;
    j["byTimer2StartHour"] = r.byTimer2StartHour;
    j["byTimer2StartMin"] = r.byTimer2StartMin;
    j["byTimer2EndHour"] = r.byTimer2EndHour;
    j["byTimer2EndMin"] = r.byTimer2EndMin;
}

template <typename R>
void serialAndLapse(ordered_json& j, const R& r)
{
    // Shared by all three menu layouts; abySerial is written as a number array.
    j["bySerialMode"] = r.bySerialMode;
    j["abySerial"] = bytesArray(r.abySerial);
    j["byTimeLapseMode"] = r.byTimeLapseMode;
    j["byLapseHour"] = r.byLapseHour;
    j["byLapseMin"] = r.byLapseMin;
    j["byLapseSec"] = r.byLapseSec;
}

}  // namespace

// Head, bySetClock, clock and timers, serial and lapse, then the three tail members.
ordered_json cli::menuRecordJson(const S_SET_MENU_DATA44& r)
{
    ordered_json j;
    commonHead(j, r);
    j["bySetClock"] = r.bySetClock;
    clockAndTimers(j, r);
    serialAndLapse(j, r);
    j["byFixed40"] = r.byFixed40;
    j["byReserved41"] = r.byReserved41;
    j["uwFlag"] = r.uwFlag;
    return j;
}

// This layout orders its head differently (byVideoLen follows byPicNum, byTvSystem sits before
// byLanguage), so commonHead cannot be used and the members are written one by one.
ordered_json cli::menuRecordJson(const S_SET_MENU_DATA60& r)
{
    ordered_json j;
    j["byCapMode"] = r.byCapMode;
    j["byImgSize"] = r.byImgSize;
    j["byVideoSize"] = r.byVideoSize;
    j["byPicNum"] = r.byPicNum;
    j["byVideoLen"] = r.byVideoLen;
    j["byPirInterval"] = r.byPirInterval;
    j["bySenseLevel"] = r.bySenseLevel;
    j["byTimeStamp"] = r.byTimeStamp;
    j["bySidePir"] = r.bySidePir;
    j["bySdCycle"] = r.bySdCycle;
    j["byTvSystem"] = r.byTvSystem;
    j["byLanguage"] = r.byLanguage;
    j["byDateFormat"] = r.byDateFormat;
    j["byBeepSound"] = r.byBeepSound;
    j["bySetClock"] = r.bySetClock;
    j["byReserved15"] = r.byReserved15;
    clockAndTimers(j, r);
    j["byReserved33"] = r.byReserved33;
    j["abyReserved34"] = bytesArray(r.abyReserved34);
    serialAndLapse(j, r);
    j["byVideoSound"] = r.byVideoSound;
    j["byBwPhotoEv"] = r.byBwPhotoEv;
    j["byReserved49"] = r.byReserved49;
    j["uwFlag"] = r.uwFlag;
    j["byLonDir"] = r.byLonDir;
    j["byLonDeg"] = r.byLonDeg;
    j["byLonMin"] = r.byLonMin;
    j["byLonSec"] = r.byLonSec;
    j["byLatDir"] = r.byLatDir;
    j["byLatDeg"] = r.byLatDeg;
    j["byLatMin"] = r.byLatMin;
    j["byLatSec"] = r.byLatSec;
    return j;
}

// The clock zone comes in as its own argument rather than from the record, and takes the place
// bySetClock has in the 44-byte layout.
ordered_json cli::menuRecordJson(const S_SET_MENU_DATA1& r, std::uint8_t clockZone)
{
    ordered_json j;
    commonHead(j, r);
    j["byClockZone"] = clockZone;
    clockAndTimers(j, r);
    serialAndLapse(j, r);
    j["byFixed40"] = r.byFixed40;
    j["byReserved41"] = r.byReserved41;
    j["uwFlag1"] = r.uwFlag1;
    j["abyReserved44"] = bytesArray(r.abyReserved44);
    j["byReset"] = r.byReset;
    j["byVideoSound"] = r.byVideoSound;
    j["byReserved48"] = r.byReserved48;
    j["byTvSystem"] = r.byTvSystem;
    j["byExposure"] = r.byExposure;
    j["byLonDir"] = r.byLonDir;
    j["byLonDeg"] = r.byLonDeg;
    j["byLonMin"] = r.byLonMin;
    j["byLonSec"] = r.byLonSec;
    j["byLatDir"] = r.byLatDir;
    j["byLatDeg"] = r.byLatDeg;
    j["byLatMin"] = r.byLatMin;
    j["byLatSec"] = r.byLatSec;
    j["abyReserved59"] = bytesArray(r.abyReserved59);
    return j;
}

// Five fields go through secret: szWLNetPassword, both szPassword members of sSmtpSet and sMmsSet,
// szAppSecret and the FTP szPassword. Every other string is shown as text.
ordered_json cli::sendRecordJson(const S_SEND_SET& r, const RecordJsonOptions& o)
{
    ordered_json j;
    j["bySendBy"] = r.bySendBy;
    j["bySendMode"] = r.bySendMode;
    j["bySendImgSize"] = r.bySendImgSize;
    j["byRemoteSwitch"] = r.byRemoteSwitch;
    j["byRemoteInterval"] = r.byRemoteInterval;
    j["byOperatorCountry"] = r.byOperatorCountry;
    j["byOperator"] = r.byOperator;
    j["byDailySendTime"] = r.byDailySendTime;
    j["bySendFileNum"] = r.bySendFileNum;
    j["byReserved9"] = r.byReserved9;
    j["uwMaxSendImgNum"] = r.uwMaxSendImgNum;
    j["StructFlag"] = r.StructFlag;
    j["sTime"] = ordered_json{{"byYear", r.sTime.byYear},   {"byMonth", r.sTime.byMonth},
                              {"byDay", r.sTime.byDay},     {"byHour", r.sTime.byHour},
                              {"byMinute", r.sTime.byMinute}, {"bySecond", r.sTime.bySecond}};
    j["bSet"] = r.bSet;
    j["sSmtpSet"] = ordered_json{
        {"iPort", r.sSmtpSet.iPort},
        {"szWLNetApN", text(r.sSmtpSet.szWLNetApN)},
        {"szWLNetAccount", text(r.sSmtpSet.szWLNetAccount)},
        {"szWLNetPassword", secret(r.sSmtpSet.szWLNetPassword, o)},
        {"szServer", text(r.sSmtpSet.szServer)},
        {"szAddr", text(r.sSmtpSet.szAddr)},
        {"szUserName", text(r.sSmtpSet.szUserName)},
        {"szPassword", secret(r.sSmtpSet.szPassword, o)},
    };
    j["sMmsSet"] = ordered_json{
        {"szUrl", text(r.sMmsSet.szUrl)},         {"szApn", text(r.sMmsSet.szApn)},
        {"szGateway", text(r.sMmsSet.szGateway)}, {"szPort", text(r.sMmsSet.szPort)},
        {"szAccount", text(r.sMmsSet.szAccount)}, {"szPassword", secret(r.sMmsSet.szPassword, o)},
    };
    ordered_json lens = ordered_json::array();
    ordered_json recps = ordered_json::array();
    ordered_json files = ordered_json::array();
    // The recipient lengths, recipients and file names are read together for indices 0 to 3,
    // giving three parallel arrays of four entries.
    for (int i = 0; i < 4; ++i) {
        lens.push_back(r.uwRecpLen[i]);
        recps.push_back(text(r.szRecp[i]));
        files.push_back(text(r.szFileFullName[i]));
    }
    j["uwRecpLen"] = lens;
    j["szRecp"] = recps;
    j["szFileFullName"] = files;
    j["szRemotePhoneNum"] = text(r.szRemotePhoneNum);
    j["szRemoteEmail"] = text(r.szRemoteEmail);
    j["sVurAzidiSet"] = ordered_json{
        {"szAppKey", text(r.sVurAzidiSet.szAppKey)},
        {"szAppSecret", secret(r.sVurAzidiSet.szAppSecret, o)},
        {"szSimCardNum", text(r.sVurAzidiSet.szSimCardNum)},
    };
    j["sFtpSet"] = ordered_json{
        {"szFtpDir", text(r.sFtpSet.szFtpDir)},     {"szServer", text(r.sFtpSet.szServer)},
        {"szUserName", text(r.sFtpSet.szUserName)}, {"szPassword", secret(r.sFtpSet.szPassword, o)},
        {"iPort", r.sFtpSet.iPort},                 {"iFtpDirType", r.sFtpSet.iFtpDirType},
    };
    j["sLongitude"] = coordinate(r.sLongitude);
    j["sLatitude"] = coordinate(r.sLatitude);
    j["abyReserved1240"] = bytesArray(r.abyReserved1240);
    j["DebugFlag"] = r.DebugFlag;
    j["abyReserved1243"] = bytesArray(r.abyReserved1243);
    j["DebugPort"] = r.DebugPort;
    j["DebugUrl"] = text(r.DebugUrl);
    return j;
}
