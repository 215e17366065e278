// A document's paths and values in the English interface's words.

#include <gtest/gtest.h>

#include <string>

#include "setdoc/plain_words.h"

namespace {

struct PathCase {
    const char* path;
    const char* model;
    const char* words;
};

}  // namespace

// settingWords looks a path up with or without its leading slash. A camera list reads as its page
// label, and a sub-key of a list follows that label after a space. A send path reads as the
// wireless page's "Section - Field" label or the send page's label. A path no page knows comes
// back unchanged, and so does a known list with a sub-key it lacks or a timer with no sub-key.
TEST(PlainWords, PathsReadAsThePagesLabelThem)
{
    // Each row is the path, the model name (empty when not known) and the words expected back.
    const PathCase cases[] = {
        // The camera setup page's lists, with or without the leading slash.
        {"camera/Mode", "", "Mode"},
        {"/camera/Photo Size", "QOR-600-4G", "Photo Size"},
        {"camera/Interval", "", "Interval"},
        {"camera/Clock", "", "Clock"},
        {"camera/Timer1/start", "", "Timer1 start"},
        {"camera/Timer2/mode", "", "Timer2 mode"},
        {"camera/Serial Number/value", "QOR-600-4G", "Serial Number"},
        {"camera/Time Lapse/time", "", "Time Lapse time"},
        {"camera/Coordinate/latitude", "", "Coordinate latitude"},
        // A model's own label; any model's when the model is not known.
        {"camera/Time Zone", "QOR-600-4G", "Time Zone"},
        {"camera/Exposure", "", "Exposure"},
        // The wireless page's fields, by the names its messages use.
        {"send/sender/server", "", "Sender Settings - Server"},
        {"/send/ftp/server", "", "FTP Settings - Server"},
        {"send/sender/password", "", "Sender Settings - Password"},
        {"send/wifi/ssid", "", "Network Settings - Name(SSID)"},
        {"send/cloud/simCardNumber", "", "Derozo Vuzid Adurad Parameters - SIM card phone number"},
        {"send/operator/manual/mms/url", "", "MMS Parameters - URL"},
        {"send/channel", "", "Send Status"},
        {"send/operator/country", "", "Country"},
        {"send/ftp/directoryType", "", "Upload to FTP directory (must exist)"},
        // The send settings page's.
        {"send/recipients/email1", "", "Email Address1"},
        {"send/remote/interval", "", "Remote Interval"},
        {"send/imageSize", "", "Send Image Size"},
        {"send/noRemoteCommand22", "", "Do not use remote command - 22"},
        // Nothing a page knows: the path as given.
        {"camera/Nonsense", "", "camera/Nonsense"},
        {"camera/Mode/start", "", "camera/Mode/start"},
        {"camera/Timer1", "", "camera/Timer1"},
        {"/send/sender/nonsense", "", "/send/sender/nonsense"},
        {"model", "", "model"},
        {"", "", ""},
    };
    // Streaming the path after each check names the failing row in the test output.
    for (const PathCase& c : cases)
        EXPECT_EQ(setdoc::settingWords(c.path, c.model), c.words) << c.path;
}

// A label that belongs to one model is found only for that model. With another model named, the
// path comes back as given. With an empty model (previous test), any model's label is used.
TEST(PlainWords, AModelsOwnLabelIsOnlyItsOwn)
{
    // The 4G model labels its first extra list "Time Zone"; the WiFi model's second is
    // "Exposure", which the 4G model does not have.
    EXPECT_EQ(setdoc::settingWords("camera/Exposure", "QOR-600-4G"), "camera/Exposure");
    // Given the model that has the list, the same path reads as its label.
    EXPECT_EQ(setdoc::settingWords("camera/Exposure", "QOR-M1-WIFI"), "Exposure");
}

TEST(PlainWords, PasswordsAreNeverShown)
{
    // Every password key under the sender, FTP, WiFi, cloud and manual operator sections counts,
    // with or without the leading slash.
    for (const char* path : {"send/sender/password", "/send/ftp/password", "send/wifi/password",
                             "send/cloud/loginPassword", "send/operator/manual/password",
                             "send/operator/manual/mms/password"})
        EXPECT_TRUE(setdoc::isPasswordPath(path)) << path;
    // Only full send paths match: a bare top-level "password" key is not a password path.
    for (const char* path : {"send/sender/server", "camera/Mode", "send/recipients/email1", "password"})
        EXPECT_FALSE(setdoc::isPasswordPath(path)) << path;

    // With the password flag set, any non-empty value, string or number, reads "(set)", so nothing
    // of it shows.
    EXPECT_EQ(setdoc::valueWords("hunter2", true), "(set)");
    EXPECT_EQ(setdoc::valueWords(SetDocJson(1234), true), "(set)");
    // An empty password reads "(empty)" rather than "(set)", so a blank one stays visible.
    EXPECT_EQ(setdoc::valueWords("", true), "(empty)");
    // An {"env": NAME} object names only the variable, so it is shown even for a password.
    EXPECT_EQ(setdoc::valueWords(SetDocJson{{"env", "CAM_PW"}}, true), "from $CAM_PW");
}

TEST(PlainWords, ValuesAsPlainText)
{
    // Without the flag, strings appear unquoted, numbers in their shortest form and true as "yes".
    // Any other object is dumped as compact JSON.
    EXPECT_EQ(setdoc::valueWords("Video+Snapshot", false), "Video+Snapshot");
    EXPECT_EQ(setdoc::valueWords(SetDocJson(465), false), "465");
    EXPECT_EQ(setdoc::valueWords(SetDocJson(-0.1278), false), "-0.1278");
    EXPECT_EQ(setdoc::valueWords(SetDocJson(true), false), "yes");
    EXPECT_EQ(setdoc::valueWords(SetDocJson{{"env", "SMTP_HOST"}}, false), "from $SMTP_HOST");
    EXPECT_EQ(setdoc::valueWords(SetDocJson::parse(R"({"a":1,"b":"x"})"), false), R"({"a":1,"b":"x"})");
}

TEST(PlainWords, LeavesOpenObjectsButNotValuesFromTheEnvironment)
{
    // settingLeaves yields one leaf per scalar, with paths escaped the JSON Pointer way, so
    // "odd/key" becomes "/odd~1key". The leaves follow the order the keys were written. An {"env":
    // ...} object is one leaf, and an empty object like recipients yields none.
    const SetDocJson doc = SetDocJson::parse(
        R"({"model":"QOR-600-4G","camera":{"Mode":"Video","Timer1":{"mode":"On"}},
            "send":{"sender":{"password":{"env":"PW"}},"recipients":{}},"odd/key":1})");
    std::vector<std::string> paths;
    for (const S_SET_DOC_LEAF& leaf : setdoc::settingLeaves(doc))
        paths.push_back(leaf.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/model", "/camera/Mode", "/camera/Timer1/mode",
                                               "/send/sender/password", "/odd~1key"}));
}
