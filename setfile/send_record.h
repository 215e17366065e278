/*
 * Lays out the send settings record as packed structs in which each field sits at its byte offset
 * in the stored file, and proves that layout at compile time. Packing to 1-byte alignment leaves
 * no padding before the 4-byte and 2-byte integers, so the explicit padding and reserved arrays
 * are what fill the gaps the file keeps. Size asserts check every nested struct and the total, and
 * the offset asserts pin the fields, so an edit that moves a field stops the build.
 */
#pragma once
// The 1320-byte send settings record of CFG.BIN, byte for byte as the camera reads it.

#include <bit>
#include <cstddef>
#include <cstdint>

// The bytes are copied straight into the structs, so iPort and the 16-bit fields read correctly
// only on a little-endian host.
static_assert(std::endian::native == std::endian::little, "records are stored little-endian");

#pragma pack(push, 1)

// Six one-byte date and time parts; loadSendFile compares the bytes starting at byYear against its
// verify stamp.
struct S_SEND_TIME {
    std::uint8_t byYear;  // years since 2000 (since 1900 before 2000)
    std::uint8_t byMonth;
    std::uint8_t byDay;
    std::uint8_t byHour;
    std::uint8_t byMinute;
    std::uint8_t bySecond;
};

// Text fields hold code-page text with a terminating zero, so each takes at most one byte less
// than its size, e.g. 60 bytes in szServer.
struct S_SMTP_SET {
    std::int32_t iPort;
    char szWLNetApN[61];
    char szWLNetAccount[33];
    char szWLNetPassword[33];
    char szServer[61];
    char szAddr[49];
    char szUserName[49];
    char szPassword[33];
    // Brings the struct to 324 bytes, so sMmsSet begins at 24 + 324 = 348.
    std::uint8_t byPadding;
};

struct S_MMS_SET {
    char szUrl[61];
    char szApn[61];
    char szGateway[17];
    char szPort[9];
    char szAccount[33];
    char szPassword[33];
};

struct S_VURAZIDI_SET {
    char szAppKey[33];
    char szAppSecret[33];
    char szSimCardNum[19];
};

struct S_FTP_SET {
    char szFtpDir[33];
    char szServer[61];
    char szUserName[49];
    char szPassword[33];
    std::int32_t iPort;
    std::int32_t iFtpDirType;
};

struct S_COORDINATE {
    std::uint8_t byDir;
    std::uint8_t byDeg;
    std::uint8_t byMin;
    std::uint8_t bySec;
};

// The whole record: fields 0..20 are single bytes and words, followed by the nested settings
// blocks in file order.
struct S_SEND_SET {
    std::uint8_t bySendBy;
    std::uint8_t bySendMode;
    std::uint8_t bySendImgSize;
    std::uint8_t byRemoteSwitch;
    std::uint8_t byRemoteInterval;
    std::uint8_t byOperatorCountry;
    std::uint8_t byOperator;
    std::uint8_t byDailySendTime;
    std::uint8_t bySendFileNum;
    std::uint8_t byReserved9;
    std::uint16_t uwMaxSendImgNum;
    // loadSendFile compares this against the flag expected for the camera model and throws away a
    // record that does not match.
    std::uint16_t StructFlag;
    S_SEND_TIME sTime;
    std::uint8_t bSet;
    // Fills bytes 21..23 so sSmtpSet.iPort lands on byte 24.
    std::uint8_t abyPadding21[3];
    S_SMTP_SET sSmtpSet;
    S_MMS_SET sMmsSet;
    // Four recipients, each with a length word and a 49-byte text.
    std::uint16_t uwRecpLen[4];
    char szRecp[4][49];
    char szFileFullName[4][33];
    char szRemotePhoneNum[16];
    char szRemoteEmail[49];
    S_VURAZIDI_SET sVurAzidiSet;
    S_FTP_SET sFtpSet;
    S_COORDINATE sLongitude;
    S_COORDINATE sLatitude;
    // The reserved arrays keep bytes 1240..1241 and 1243..1255 in place around DebugFlag.
    std::uint8_t abyReserved1240[2];
    std::uint8_t DebugFlag;
    std::uint8_t abyReserved1243[13];
    std::uint16_t DebugPort;
    char DebugUrl[62];
};

#pragma pack(pop)

// Asserts at compile time that member m, which may be a nested path or an element such as
// szRecp[1], starts at byte off, and names both in the message.
#define TRAILCFG_SEND_AT(m, off) static_assert(offsetof(S_SEND_SET, m) == (off), "S_SEND_SET." #m " must sit at byte " #off)

static_assert(sizeof(S_SEND_TIME) == 6);
static_assert(sizeof(S_SMTP_SET) == 324);
static_assert(sizeof(S_MMS_SET) == 214);
static_assert(sizeof(S_VURAZIDI_SET) == 85);
static_assert(sizeof(S_FTP_SET) == 184);
static_assert(sizeof(S_SEND_SET) == 1320);

TRAILCFG_SEND_AT(bySendBy, 0);
TRAILCFG_SEND_AT(bySendMode, 1);
TRAILCFG_SEND_AT(bySendImgSize, 2);
TRAILCFG_SEND_AT(byRemoteSwitch, 3);
TRAILCFG_SEND_AT(byRemoteInterval, 4);
TRAILCFG_SEND_AT(byOperatorCountry, 5);
TRAILCFG_SEND_AT(byOperator, 6);
TRAILCFG_SEND_AT(byDailySendTime, 7);
TRAILCFG_SEND_AT(bySendFileNum, 8);
TRAILCFG_SEND_AT(byReserved9, 9);
TRAILCFG_SEND_AT(uwMaxSendImgNum, 10);
TRAILCFG_SEND_AT(StructFlag, 12);
TRAILCFG_SEND_AT(sTime.byYear, 14);
TRAILCFG_SEND_AT(sTime.byMonth, 15);
TRAILCFG_SEND_AT(sTime.byDay, 16);
TRAILCFG_SEND_AT(sTime.byHour, 17);
TRAILCFG_SEND_AT(sTime.byMinute, 18);
TRAILCFG_SEND_AT(sTime.bySecond, 19);
TRAILCFG_SEND_AT(bSet, 20);
TRAILCFG_SEND_AT(abyPadding21, 21);
TRAILCFG_SEND_AT(sSmtpSet.iPort, 24);
TRAILCFG_SEND_AT(sSmtpSet.szWLNetApN, 28);
TRAILCFG_SEND_AT(sSmtpSet.szWLNetAccount, 89);
TRAILCFG_SEND_AT(sSmtpSet.szWLNetPassword, 122);
TRAILCFG_SEND_AT(sSmtpSet.szServer, 155);
TRAILCFG_SEND_AT(sSmtpSet.szAddr, 216);
TRAILCFG_SEND_AT(sSmtpSet.szUserName, 265);
TRAILCFG_SEND_AT(sSmtpSet.szPassword, 314);
TRAILCFG_SEND_AT(sSmtpSet.byPadding, 347);
TRAILCFG_SEND_AT(sMmsSet.szUrl, 348);
TRAILCFG_SEND_AT(sMmsSet.szApn, 409);
TRAILCFG_SEND_AT(sMmsSet.szGateway, 470);
TRAILCFG_SEND_AT(sMmsSet.szPort, 487);
TRAILCFG_SEND_AT(sMmsSet.szAccount, 496);
TRAILCFG_SEND_AT(sMmsSet.szPassword, 529);
TRAILCFG_SEND_AT(uwRecpLen, 562);
TRAILCFG_SEND_AT(szRecp, 570);
// Elements 1 and 3 check the 49-byte stride: 570 + 49 = 619 and 570 + 3 × 49 = 717.
TRAILCFG_SEND_AT(szRecp[1], 619);
TRAILCFG_SEND_AT(szRecp[3], 717);
TRAILCFG_SEND_AT(szFileFullName, 766);
// Element 3 checks the 33-byte stride: 766 + 3 × 33 = 865.
TRAILCFG_SEND_AT(szFileFullName[3], 865);
TRAILCFG_SEND_AT(szRemotePhoneNum, 898);
TRAILCFG_SEND_AT(szRemoteEmail, 914);
TRAILCFG_SEND_AT(sVurAzidiSet.szAppKey, 963);
TRAILCFG_SEND_AT(sVurAzidiSet.szAppSecret, 996);
TRAILCFG_SEND_AT(sVurAzidiSet.szSimCardNum, 1029);
TRAILCFG_SEND_AT(sFtpSet.szFtpDir, 1048);
TRAILCFG_SEND_AT(sFtpSet.szServer, 1081);
TRAILCFG_SEND_AT(sFtpSet.szUserName, 1142);
TRAILCFG_SEND_AT(sFtpSet.szPassword, 1191);
TRAILCFG_SEND_AT(sFtpSet.iPort, 1224);
TRAILCFG_SEND_AT(sFtpSet.iFtpDirType, 1228);
TRAILCFG_SEND_AT(sLongitude, 1232);
TRAILCFG_SEND_AT(sLatitude, 1236);
TRAILCFG_SEND_AT(abyReserved1240, 1240);
TRAILCFG_SEND_AT(DebugFlag, 1242);
TRAILCFG_SEND_AT(abyReserved1243, 1243);
TRAILCFG_SEND_AT(DebugPort, 1256);
// DebugUrl's 62 bytes end the record at 1258 + 62 = 1320, the size asserted above.
TRAILCFG_SEND_AT(DebugUrl, 1258);
