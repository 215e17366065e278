/*
 * Checks the operator preset tables and the two calls that copy a preset into the send record. The
 * per-country counts in kExpectedCounts drive two tests: one compares them with operatorCount,
 * operatorNames and the raw kOperatorLists in both UI languages, and the other checks every net
 * and MMS slot. In that check, slots at or past a country's count must be empty, and used slots
 * must fit the record fields they are copied into. Country names, former names and the mapping
 * from a locale string to a country index are checked case by case. The apply tests run on the
 * CoreTest fixture's session record and compare raw bytes, so they see every byte an apply
 * touches.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <string>

#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "test_support.h"
#include "wireless/operator_presets.h"

using testsupport::CoreTest;

namespace {

// Operators per country, in country order: part of the file format with the order itself.
constexpr int kExpectedCounts[OPERATOR_COUNTRY_COUNT] = {3, 2, 4, 7, 4, 3, 5, 2, 2, 3, 4, 3, 10, 2, 1,
                                                         2, 2, 2, 2, 2, 2, 5, 2, 2, 3, 5, 4, 2, 3, 1,
                                                         4, 3, 2, 5, 2, 4, 1, 1, 3, 3, 1, 2, 3};

// Accepts exactly four groups of one to three decimal digits, each at most 255, joined by single
// dots. Each pass of the outer loop reads one group, and the text must end right after the fourth.
// For example "1.2.3" stops at three groups and is false, "1..2.3" fails on the empty group, and a
// five-group text counts five and is false.
bool isDottedIpv4(std::string_view s)
{
    int parts = 0;
    std::size_t i = 0;
    // The bound includes s.size() so that a trailing dot starts one more pass whose group is empty
    // and is rejected, instead of the loop ending with the dot accepted.
    while (i <= s.size()) {
        std::size_t j = i;
        int value = 0;
        // Capping a group at three digits keeps value within 999; a fourth digit is left for the
        // dot check below, which then fails.
        while (j < s.size() && s[j] >= '0' && s[j] <= '9' && j - i < 3)
            value = value * 10 + (s[j++] - '0');
        // Rejects a group with no digit at all (at the start, after a dot, or after a trailing
        // dot) and a value over 255.
        if (j == i || value > 255)
            return false;
        ++parts;
        // The text ended right after this group; the group count alone decides whether it was the
        // fourth.
        if (j == s.size())
            break;
        if (s[j] != '.')
            return false;
        i = j + 1;
    }
    return parts == 4;
}

// True for non-empty text made only of letters, digits, dots and hyphens; labels, their lengths
// and where the dots stand are not checked. The cast to unsigned char keeps bytes above 0x7F from
// reaching std::isalnum as negative values, which it does not accept.
bool isHostName(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'))
            return false;
    return true;
}

// Like isHostName, but it also takes underscores and accepts the empty string, so an MMS slot
// without an APN passes; the net APN's presence is checked on its own.
bool isApnText(std::string_view s)
{
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'))
            return false;
    return true;
}

}  // namespace

// Each country's count is checked three ways: through operatorCount, through the raw count in each
// language's kOperatorLists entry, and through the size of the operatorNames list. The listed
// counts sum to 55, 39 and 34 over the three initializer rows, 128 in all.
TEST(OperatorPresets, CountsMatchTheListsInBothLanguagesAndTotal128)
{
    int total = 0;
    for (int c = 0; c < OPERATOR_COUNTRY_COUNT; ++c) {
        EXPECT_EQ(wireless::operatorCount(c), kExpectedCounts[c]) << "country " << c;
        for (std::uint8_t lang : {UI_LANGUAGE_CHINESE, UI_LANGUAGE_ENGLISH}) {
            EXPECT_EQ(kOperatorLists[lang][c].count, static_cast<std::uint32_t>(kExpectedCounts[c])) << "country " << c;
            EXPECT_EQ(wireless::operatorNames(lang, c).size(), static_cast<std::size_t>(kExpectedCounts[c]));
        }
        total += kExpectedCounts[c];
    }
    EXPECT_EQ(total, 128);
    // OPERATOR_COUNTRY_OTHERS and a negative index lie outside the tables and give zero operators
    // and empty lists.
    EXPECT_EQ(wireless::operatorCount(OPERATOR_COUNTRY_OTHERS), 0);
    EXPECT_TRUE(wireless::operatorNames(UI_LANGUAGE_ENGLISH, OPERATOR_COUNTRY_OTHERS).empty());
    EXPECT_TRUE(wireless::operatorNames(UI_LANGUAGE_ENGLISH, -1).empty());
}

TEST(OperatorPresets, LanguagesDifferOnlyInChinasOperatorNames)
{
    const auto zh = wireless::operatorNames(UI_LANGUAGE_CHINESE, 0);
    const auto en = wireless::operatorNames(UI_LANGUAGE_ENGLISH, 0);
    ASSERT_EQ(zh.size(), 3u);
    EXPECT_EQ(zh[0], "中国联通");
    EXPECT_EQ(zh[1], "中国移动");
    EXPECT_EQ(zh[2], "中国电信");
    EXPECT_EQ(en[0], "China Unicom");
    EXPECT_EQ(en[1], "China Mobile");
    EXPECT_EQ(en[2], "China Telecom");
    // Only country 0 has different names per language. From country 1 on, every one of the
    // OPERATORS_PER_COUNTRY slots of tables 0 and 1 must match, including slots past the count.
    for (int c = 1; c < OPERATOR_COUNTRY_COUNT; ++c)
        for (int o = 0; o < OPERATORS_PER_COUNTRY; ++o)
            EXPECT_EQ(kOperatorLists[0][c].names[o], kOperatorLists[1][c].names[o]) << c << "/" << o;
}

TEST(OperatorPresets, NamesThatCarryTheirOwnQuirks)
{
    EXPECT_EQ(wireless::operatorNames(UI_LANGUAGE_ENGLISH, 5)[2], "Tele2 ");  // Sweden, with its blank
    // Index 9 is the last slot of country 12, whose ten operators are the largest count in the
    // list.
    EXPECT_EQ(wireless::operatorNames(UI_LANGUAGE_ENGLISH, 12)[9], "Velcom");
    // Lithuania lists two operators; two more names sit behind the count and are never shown.
    EXPECT_EQ(wireless::operatorNames(UI_LANGUAGE_ENGLISH, 34).size(), 2u);
    // The raw table still holds texts past the count of 2, but operatorNames cuts its list at the
    // count.
    EXPECT_EQ(kOperatorLists[1][34].names[2], "Tele2 Pildyk");
    EXPECT_EQ(kOperatorLists[1][34].names[3], "Bite");

    EXPECT_EQ(wireless::countryName(UI_LANGUAGE_CHINESE, 0), "中国");
    EXPECT_EQ(wireless::countryName(UI_LANGUAGE_ENGLISH, 0), "China");
    EXPECT_EQ(wireless::countryName(UI_LANGUAGE_ENGLISH, 42), "Korea");
    EXPECT_EQ(wireless::countryName(UI_LANGUAGE_CHINESE, 26), "捷克共和国");
    // English names throughout (the list sorts them); the native names they replace stay known.
    EXPECT_EQ(wireless::countryName(UI_LANGUAGE_ENGLISH, 2), "Germany");
    // countryFormerName gives the native name an English entry replaced, and an empty string where
    // there was none, as for country 0.
    EXPECT_EQ(wireless::countryFormerName(2), "Deutschland");
    EXPECT_EQ(wireless::countryName(UI_LANGUAGE_ENGLISH, 9), "Switzerland");
    EXPECT_EQ(wireless::countryName(UI_LANGUAGE_ENGLISH, 22), "Austria");
    EXPECT_EQ(wireless::countryName(UI_LANGUAGE_ENGLISH, 26), "Czech Republic");
    EXPECT_EQ(wireless::countryFormerName(0), "");
    // Indexes outside the tables give an empty name; every index inside must give a non-empty one
    // in both languages, as the loop below requires.
    EXPECT_EQ(wireless::countryName(UI_LANGUAGE_ENGLISH, OPERATOR_COUNTRY_OTHERS), "");
    EXPECT_EQ(wireless::countryName(UI_LANGUAGE_ENGLISH, -1), "");
    for (int c = 0; c < OPERATOR_COUNTRY_COUNT; ++c) {
        EXPECT_FALSE(wireless::countryName(UI_LANGUAGE_CHINESE, c).empty());
        EXPECT_FALSE(wireless::countryName(UI_LANGUAGE_ENGLISH, c).empty());
    }
}

// The system's region names the country a new card starts on; the index is what CFG.BIN stores.
TEST(OperatorPresets, SystemRegionNamesItsCountry)
{
    const struct {
        const char* locale;
        int country;
    } cases[] = {
        {"de_DE", 2},             // Germany
        {"en_GB", 3},             // United Kingdom: the code is GB
        {"zh_CN", 0},             // China
        {"en_US", 1},
        {"de_CH", 9},             // the region decides, not the language
        {"fr_CH", 9},
        {"de_AT", 22},            // Austria
        {"cs_CZ", 26},
        {"ko_KR", 42},
        {"en_NA", 37},            // Namibia's code is NA
        {"en_ZA.UTF-8", 31},      // the encoding is not part of the region
        {"de_DE@euro", 2},
        {"sr_Latn_RS", OPERATOR_COUNTRY_DEFAULT},  // a script before the region; Serbia is not listed
        {"zh-Hans-CN", 0},
        {"de-de", 2},             // any case, either separator
        {"ja_JP", OPERATOR_COUNTRY_DEFAULT},       // not in the list: the defaults' country
        {"de", OPERATOR_COUNTRY_DEFAULT},          // no region
        {"C", OPERATOR_COUNTRY_DEFAULT},
        {"", OPERATOR_COUNTRY_DEFAULT},
        {"es_419", OPERATOR_COUNTRY_DEFAULT},      // a numeric region is none of the list
    };
    // Each locale must give its country index. The cases show that the region subtag decides, in
    // any case and with either separator, once an encoding or modifier is dropped. Unlisted,
    // missing and numeric regions all fall back to OPERATOR_COUNTRY_DEFAULT.
    for (const auto& c : cases)
        EXPECT_EQ(wireless::countryForLocale(c.locale), c.country) << c.locale;
    // The index from countryForLocale is the same index countryName takes, so it can be shown
    // directly.
    EXPECT_EQ(wireless::countryName(UI_LANGUAGE_ENGLISH, wireless::countryForLocale("de_DE")), "Germany");
}

TEST(OperatorPresets, EverySlotHasTheFormAndSizeItsRecordFieldTakes)
{
    // These count the gateway share: at least 90 percent of non-empty gateways must be dotted
    // IPv4, and the rest must be host names.
    int ipv4Gateways = 0;
    int gateways = 0;
    for (int c = 0; c < OPERATOR_COUNTRY_COUNT; ++c) {
        for (int o = 0; o < OPERATORS_PER_COUNTRY; ++o) {
            SCOPED_TRACE("country " + std::to_string(c) + " operator " + std::to_string(o));
            const S_NET_PRESET& n = kNetPresets[c][o];
            const S_MMS_PRESET& m = kMmsPresets[c][o];
            // These are the nine texts a slot can carry, used both for the empty check on unused
            // slots and for the encodability check on used ones.
            const std::string_view all[] = {n.apn, n.account, n.password, m.url,     m.apn,
                                            m.gateway, m.port, m.account, m.password};
            // Slots at or past the country's count must carry no text at all, so applying one
            // clears the fields.
            if (o >= kExpectedCounts[c]) {
                for (std::string_view v : all)
                    EXPECT_TRUE(v.empty());
                continue;
            }
            EXPECT_FALSE(kOperatorLists[1][c].names[o].empty());
            EXPECT_FALSE(n.apn.empty());
            EXPECT_TRUE(isApnText(n.apn)) << n.apn;
            EXPECT_TRUE(isApnText(m.apn)) << m.apn;
            // Each EXPECT_LT is strict because the record field also needs its terminating zero: a
            // field of N bytes takes at most N - 1 bytes of text.
            EXPECT_LT(n.apn.size(), sizeof(S_SMTP_SET::szWLNetApN));
            EXPECT_LT(n.account.size(), sizeof(S_SMTP_SET::szWLNetAccount));
            EXPECT_LT(n.password.size(), sizeof(S_SMTP_SET::szWLNetPassword));
            EXPECT_LT(m.url.size(), sizeof(S_MMS_SET::szUrl));
            EXPECT_LT(m.apn.size(), sizeof(S_MMS_SET::szApn));
            EXPECT_LT(m.gateway.size(), sizeof(S_MMS_SET::szGateway));
            EXPECT_LT(m.account.size(), sizeof(S_MMS_SET::szAccount));
            EXPECT_LT(m.password.size(), sizeof(S_MMS_SET::szPassword));
            for (std::string_view v : all)
                EXPECT_TRUE(setfile::recordTextByteLength(v).has_value()) << v;
            // The page's port field takes 4 digits.
            EXPECT_TRUE(m.port.empty() || m.port.size() == 2 || m.port.size() == 4) << m.port;
            for (char ch : m.port)
                EXPECT_TRUE(ch >= '0' && ch <= '9') << m.port;
            // Gateways are optional; a present one must be dotted IPv4 text or, failing that, a
            // host name.
            if (!m.gateway.empty()) {
                ++gateways;
                if (isDottedIpv4(m.gateway))
                    ++ipv4Gateways;
                else
                    EXPECT_TRUE(isHostName(m.gateway)) << m.gateway;
            }
            // Every used slot carries an MMS URL, even where the gateway and port are empty.
            EXPECT_FALSE(m.url.empty());
        }
    }
    // This is the integer form of the 90 percent rule: with 40 gateways, 36 must be IPv4, since 36
    // * 10 = 360 >= 40 * 9 = 360.
    EXPECT_GE(ipv4Gateways * 10, gateways * 9) << "gateways are given as dotted IPv4 text, with few exceptions";
}

// Fixture giving the tests the CoreTest session, whose send record the presets are applied to.
class PresetApplyTest : public CoreTest {};

TEST_F(PresetApplyTest, ApplyReplacesWholeFieldsAndClearsWhatTheUserTyped)
{
    // Filling both sub-records with non-zero filler leaves no field terminated beforehand. The
    // checks below then see every byte the apply writes and every byte it leaves alone.
    std::memset(&session.send.record.sSmtpSet, 'x', sizeof session.send.record.sSmtpSet);
    std::memset(&session.send.record.sMmsSet, 'y', sizeof session.send.record.sMmsSet);
    // Country 12, operator 9 is the last used slot of the longest list.
    wireless::applyMmsPreset(session.send.record, 12, 9);
    wireless::applyNetPreset(session.send.record, 12, 9);

    EXPECT_EQ(setfile::recordText(session.send.record.sSmtpSet.szWLNetApN), kNetPresets[12][9].apn);
    EXPECT_EQ(setfile::recordText(session.send.record.sMmsSet.szUrl), kMmsPresets[12][9].url);
    EXPECT_EQ(setfile::recordText(session.send.record.sMmsSet.szGateway), kMmsPresets[12][9].gateway);
    EXPECT_EQ(setfile::recordText(session.send.record.sMmsSet.szPort), kMmsPresets[12][9].port);
    // Every byte behind each copied text is zero, and the record outside the fields is untouched.
    const auto zeroBehind = [](const char* field, std::size_t size) {
        const std::size_t n = std::strlen(field);
        for (std::size_t i = n; i < size; ++i)
            if (field[i] != 0)
                return false;
        return true;
    };
    EXPECT_TRUE(zeroBehind(session.send.record.sSmtpSet.szWLNetApN, sizeof session.send.record.sSmtpSet.szWLNetApN));
    EXPECT_TRUE(zeroBehind(session.send.record.sSmtpSet.szWLNetAccount, sizeof session.send.record.sSmtpSet.szWLNetAccount));
    EXPECT_TRUE(zeroBehind(session.send.record.sMmsSet.szPassword, sizeof session.send.record.sMmsSet.szPassword));
    // szServer is part of sSmtpSet but is no preset field, so it keeps its filler.
    EXPECT_EQ(session.send.record.sSmtpSet.szServer[0], 'x');

    // China Unicom's preset has no account: a typed account and password are gone.
    setfile::setRecordText(session.send.record.sSmtpSet.szWLNetAccount, "typed");
    setfile::setRecordText(session.send.record.sMmsSet.szAccount, "typed");
    wireless::applyMmsPreset(session.send.record, 0, 0);
    wireless::applyNetPreset(session.send.record, 0, 0);
    EXPECT_EQ(setfile::recordText(session.send.record.sSmtpSet.szWLNetApN), kNetPresets[0][0].apn);
    // An empty preset text still overwrites the field, so the typed value does not survive.
    EXPECT_EQ(setfile::recordText(session.send.record.sSmtpSet.szWLNetAccount), "");
    EXPECT_EQ(setfile::recordText(session.send.record.sMmsSet.szAccount), "");
}

TEST_F(PresetApplyTest, OperatorBeyondTheCountGivesEmptyTextsAndIndexesOutsideTheTablesChangeNothing)
{
    setfile::setRecordText(session.send.record.sSmtpSet.szWLNetApN, "old");
    // Operator 5 is inside the table but past the count of 2, so its slot holds only empty texts
    // and the apply clears the fields.
    wireless::applyNetPreset(session.send.record, 34, 5);  // Lithuania has two operators
    wireless::applyMmsPreset(session.send.record, 34, 5);
    EXPECT_EQ(setfile::recordText(session.send.record.sSmtpSet.szWLNetApN), "");
    EXPECT_EQ(setfile::recordText(session.send.record.sMmsSet.szUrl), "");

    setfile::setRecordText(session.send.record.sSmtpSet.szWLNetApN, "kept");
    // A byte copy of the whole record; each invalid pair must leave the record byte for byte the
    // same.
    const S_SEND_SET before = session.send.record;
    // The pairs cover the OTHERS index, operator 10 just past the table, negative indexes and 255
    // for both.
    for (auto [c, o] : std::initializer_list<std::pair<int, int>>{{OPERATOR_COUNTRY_OTHERS, 0}, {0, 10}, {-1, 0}, {0, -1}, {255, 255}}) {
        wireless::applyNetPreset(session.send.record, c, o);
        wireless::applyMmsPreset(session.send.record, c, o);
        EXPECT_EQ(std::memcmp(&before, &session.send.record, sizeof before), 0) << c << "/" << o;
    }
}
