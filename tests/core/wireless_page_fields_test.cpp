// The wireless page's control table: what each field accepts, shows of the record and filters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "wireless/wireless_page_fields.h"
#include "wireless/wireless_page_state.h"

namespace {

using C = WirelessControl;

// One expected pair of character limits for one control; a cloud value of 0 makes the check
// further down expect the FTP limit in the cloud labelling as well.
struct LimitCase {
    C field;
    int ftp;    // characters accepted in the FTP labelling (and on every other field)
    int cloud;  // in the cloud labelling; 0: the field is not re-used
};

// The characters each field accepts, as the camera has always been given them.
constexpr LimitCase kLimits[] = {
    {C::MmsUrl, 60, 0},        {C::MmsApn, 60, 0},         {C::MmsGateway, 16, 0},    {C::MmsPort, 4, 0},
    {C::MmsAccount, 32, 0},    {C::MmsPassword, 32, 0},    {C::NetApn, 60, 0},        {C::NetAccount, 32, 0},
    {C::NetPassword, 32, 0},   {C::SenderServer, 60, 0},   {C::SenderPort, 8, 0},     {C::SenderAddress, 48, 0},
    {C::SenderAccount, 48, 0}, {C::SenderPassword, 32, 0}, {C::FtpServer, 60, 32},    {C::FtpPort, 8, 32},
    {C::FtpUser, 48, 16},      {C::FtpPassword, 32, 0},    {C::FtpDir, 32, 0},
};

}  // namespace

// The FTP limit must hold with the WiFi flag both off and on, so WiFi never changes a limit. The
// cloud labelling gives the cloud limit where one is set and the FTP limit otherwise. For example,
// FtpUser gives 48 under FTP and 16 under cloud, while FtpPassword gives 32 under both because its
// cloud entry is 0.
TEST(WirelessPageFields, LimitsOfBothLabellings)
{
    for (const LimitCase& c : kLimits) {
        const S_WIRELESS_CONTROL_ROW& row = wireless::controlRow(c.field);
        // Tags every failure with the row's object name, since the loop alone gives no hint which
        // row failed.
        SCOPED_TRACE(row.objectName);
        EXPECT_EQ(wireless::fieldShown(row, false, FTP_EDIT_USE_FTP).limit, c.ftp);
        EXPECT_EQ(wireless::fieldShown(row, true, FTP_EDIT_USE_FTP).limit, c.ftp);
        EXPECT_EQ(wireless::fieldShown(row, false, FTP_EDIT_USE_CLOUD).limit, c.cloud ? c.cloud : c.ftp);
    }
}

// Walks the whole control table. Every object name must be new to the set. Each row that has a
// member pointer must point at a member no earlier row used. Rows without one are skipped here, so
// they take part only in the name check.
TEST(WirelessPageFields, NamesAreUniqueAndEveryPageFieldIsReadOnce)
{
    std::set<std::string> names;
    std::vector<std::string S_WIRELESS_PAGE_FIELDS::*> members;
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
        // insert reports false as its second value on a repeated name, which fails the check and
        // prints that name.
        EXPECT_TRUE(names.insert(row.objectName).second) << row.objectName;
        if (!row.member)
            continue;
        // A linear search over the members already seen; a hit means two rows read the same field.
        EXPECT_EQ(std::find(members.begin(), members.end(), row.member), members.end()) << row.objectName;
        members.push_back(row.member);
    }
    // The count of rows with a member must match the 19 text members, the same 19 controls listed
    // in kLimits.
    EXPECT_EQ(members.size(), 19u);  // every text member of S_WIRELESS_PAGE_FIELDS
    // The directory-type row must lead through its position pointer to ftpDirType.
    EXPECT_EQ(wireless::controlRow(C::FtpDirType).position, &S_WIRELESS_PAGE_FIELDS::ftpDirType);
}

TEST(WirelessPageFields, WifiAndCloudLabels)
{
    // label and name read element 1 of the text arrays, the element these expectations compare
    // against English text.
    const auto label = [](C c, bool wifi, int use) {
        return std::string(wireless::fieldShown(wireless::controlRow(c), wifi, use).label->text[1]);
    };
    const auto name = [](C c, bool wifi, int use) {
        return std::string(wireless::fieldShown(wireless::controlRow(c), wifi, use).name->text[1]);
    };
    EXPECT_EQ(label(C::NetApn, false, FTP_EDIT_USE_FTP), "APN");
    // On a WiFi model the APN label changes, while the field's name keeps the APN wording.
    EXPECT_EQ(label(C::NetApn, true, FTP_EDIT_USE_FTP), "WiFi");
    EXPECT_EQ(name(C::NetApn, true, FTP_EDIT_USE_FTP), "Network Settings - APN");
    // The SSID label comes only with WiFi; without it the cloud labelling leaves the account label
    // as it is.
    EXPECT_EQ(label(C::NetAccount, true, FTP_EDIT_USE_CLOUD), "Name(SSID)");
    EXPECT_EQ(name(C::NetAccount, true, FTP_EDIT_USE_CLOUD), "Network Settings - Name(SSID)");
    EXPECT_EQ(label(C::NetAccount, false, FTP_EDIT_USE_CLOUD), "Account");
    EXPECT_EQ(label(C::FtpServer, true, FTP_EDIT_USE_FTP), "Server");
    EXPECT_EQ(label(C::FtpServer, true, FTP_EDIT_USE_CLOUD), "Registered mail");
    EXPECT_EQ(label(C::FtpPort, false, FTP_EDIT_USE_CLOUD), "Login Password");
    EXPECT_EQ(name(C::FtpUser, false, FTP_EDIT_USE_CLOUD),
              "Derozo Vuzid Adurad Parameters - SIM card phone number");
    // A field the cloud labelling does not re-use keeps its FTP label.
    EXPECT_EQ(label(C::FtpPassword, false, FTP_EDIT_USE_CLOUD), "Password");  // not re-used (hidden)
    // A null label is a valid result: this MMS field has no label entry in this case.
    EXPECT_EQ(wireless::fieldShown(wireless::controlRow(C::MmsApn), false, FTP_EDIT_USE_FTP).label, nullptr);
}

TEST(WirelessPageFields, ShownTextsComeFromTheRecord)
{
    S_SEND_SET r{};
    setfile::setRecordText(r.sFtpSet.szServer, "ftp.example.com");
    // The port is an integer in the record and is expected back as the decimal text "2121".
    r.sFtpSet.iPort = 2121;
    setfile::setRecordText(r.sFtpSet.szUserName, "user");
    setfile::setRecordText(r.sFtpSet.szPassword, "pw");
    setfile::setRecordText(r.sFtpSet.szFtpDir, "/cam");
    setfile::setRecordText(r.sVurAzidiSet.szAppKey, "me@cloud.com");
    setfile::setRecordText(r.sVurAzidiSet.szAppSecret, "secret");
    setfile::setRecordText(r.sVurAzidiSet.szSimCardNum, "139");
    setfile::setRecordText(r.sSmtpSet.szUserName, "me@mail.com");
    r.sSmtpSet.iPort = 0;

    using Texts = std::vector<std::pair<WirelessControl, std::string>>;
    EXPECT_EQ(wireless::shownTexts(WIRELESS_GROUP_FTP, r),
              (Texts{{C::FtpServer, "ftp.example.com"}, {C::FtpPort, "2121"}, {C::FtpUser, "user"},
                     {C::FtpPassword, "pw"}, {C::FtpDir, "/cam"}}));
    // The cloud group re-uses the FtpServer, FtpPort and FtpUser controls for szAppKey,
    // szAppSecret and szSimCardNum, in that order.
    EXPECT_EQ(wireless::shownTexts(WIRELESS_GROUP_CLOUD, r),
              (Texts{{C::FtpServer, "me@cloud.com"}, {C::FtpPort, "secret"}, {C::FtpUser, "139"}}));
    // The directory group holds only the directory field, shown from the same szFtpDir text.
    EXPECT_EQ(wireless::shownTexts(WIRELESS_GROUP_FTP_DIR, r), (Texts{{C::FtpDir, "/cam"}}));
    // A port of 0 shows as an empty field.
    const Texts sender = wireless::shownTexts(WIRELESS_GROUP_SENDER, r);
    // The sender group yields all five fields even though only the account is set.
    ASSERT_EQ(sender.size(), 5u);
    EXPECT_EQ(sender[1], (std::pair<WirelessControl, std::string>{C::SenderPort, ""}));
    EXPECT_EQ(sender[3], (std::pair<WirelessControl, std::string>{C::SenderAccount, "me@mail.com"}));
    // Group flags combine with OR: six MMS fields plus three network fields give nine.
    EXPECT_EQ(wireless::shownTexts(WIRELESS_GROUP_MMS | WIRELESS_GROUP_NETWORK, r).size(), 9u);
}

TEST(WirelessPageFields, RecordTextStopsAtTheFieldsEnd)
{
    S_SEND_SET r{};
    // Fills the whole port buffer with '7', leaving no terminating zero anywhere in it.
    std::memset(r.sMmsSet.szPort, '7', sizeof r.sMmsSet.szPort);  // no terminating zero
    const S_WIRELESS_CONTROL_ROW& port = wireless::controlRow(C::MmsPort);
    // The text must stop at the buffer's size, exactly sizeof characters, without reading past the
    // field.
    EXPECT_EQ(wireless::fieldRecordText(port.face.record, r), std::string(sizeof r.sMmsSet.szPort, '7'));
}

TEST(WirelessPageFields, GroupsToEmpty)
{
    using V = std::vector<WirelessControl>;
    EXPECT_EQ(wireless::groupFields(WIRELESS_GROUP_FTP),
              (V{C::FtpServer, C::FtpPort, C::FtpUser, C::FtpPassword, C::FtpDir}));
    EXPECT_EQ(wireless::groupFields(WIRELESS_GROUP_SENDER),
              (V{C::SenderServer, C::SenderPort, C::SenderAddress, C::SenderAccount, C::SenderPassword}));
    // Six MMS fields, the same six Mms controls kLimits lists.
    EXPECT_EQ(wireless::groupFields(WIRELESS_GROUP_MMS).size(), 6u);
    EXPECT_EQ(wireless::groupFields(WIRELESS_GROUP_NETWORK), (V{C::NetApn, C::NetAccount, C::NetPassword}));
}

TEST(WirelessPageFields, DigitsOnlyFieldsPerLabelling)
{
    struct Case {
        C field;
        bool ftp, cloud;
    };
    // FtpPort takes digits only under FTP but not under cloud, where it holds the login password.
    // FtpUser is the reverse, digits only under cloud, where it holds the SIM card number.
    constexpr Case cases[] = {
        {C::MmsPort, true, true},   {C::SenderPort, true, true}, {C::FtpPort, true, false},
        {C::FtpUser, false, true},  {C::FtpServer, false, false}, {C::NetPassword, false, false},
    };
    for (const Case& c : cases) {
        const S_WIRELESS_CONTROL_ROW& row = wireless::controlRow(c.field);
        EXPECT_EQ(wireless::fieldDigitsOnly(row, FTP_EDIT_USE_FTP), c.ftp) << row.objectName;
        EXPECT_EQ(wireless::fieldDigitsOnly(row, FTP_EDIT_USE_CLOUD), c.cloud) << row.objectName;
    }
}

// Also checked at compile time, except in the sanitizer build.
TEST(WirelessControlTable, RowsAreWellFormed) { EXPECT_TRUE(WirelessControlTable::RowsAreWellFormed()); }
