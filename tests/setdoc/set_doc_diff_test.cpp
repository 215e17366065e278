// Two documents compared setting by setting.

#include <gtest/gtest.h>

#include "setdoc/set_doc_diff.h"

// Each line is the pointer path, two blanks, the label and colon (no label when none is known),
// then the two values joined by the separator. A model differing only in case gives no line, and
// neither does port 465 against "465". Two plain passwords read "differs", while an env-backed one
// shows its variable against "(set)". A side without the setting reads "(not set)".
TEST(SetDocDiff, OneLinePerSettingThatDiffersInEitherDocument)
{
    const SetDocJson a = SetDocJson::parse(R"({"model":"QOR-600-4G","camera":{"Mode":"Video","Timer1":{"start":"06:00"}},
        "send":{"sender":{"port":465,"password":"one"},"ftp":{"password":{"env":"UNSET_IN_TESTS_7f3a"}},
                "recipients":{"email1":"a@example.org"}}})");
    const SetDocJson b = SetDocJson::parse(R"({"model":"qor-600-4g","camera":{"Mode":"Video","Timer1":{"start":"07:30"}},
        "send":{"sender":{"port":"465","password":"two"},"ftp":{"password":"x"},
                "recipients":{"email2":"b@example.org"}},"odd":[1]})");
    EXPECT_EQ(setdoc::documentDifferences(a, b),
              (std::vector<std::string>{
                  "/camera/Timer1/start  Timer1 start: 06:00 \xE2\x86\x92 07:30",
                  "/send/sender/password  Sender Settings - Password: differs",
                  "/send/ftp/password  FTP Settings - Password: from $UNSET_IN_TESTS_7f3a \xE2\x86\x92 (set)",
                  "/send/recipients/email1  Email Address1: a@example.org \xE2\x86\x92 (not set)",
                  "/send/recipients/email2  Email Address2: (not set) \xE2\x86\x92 b@example.org",
                  "/odd  (not set) \xE2\x86\x92 [1]",
              }));
    // A document compared with itself gives no lines.
    EXPECT_TRUE(setdoc::documentDifferences(a, a).empty());
    // When the models differ beyond case, the only line names both models and no setting is
    // compared.
    EXPECT_EQ(setdoc::documentDifferences(SetDocJson{{"model", "QOR-600-4G"}}, SetDocJson{{"model", "QOR-M1"}}),
              std::vector<std::string>{"Different models: QOR-600-4G \xE2\x86\x92 QOR-M1"});
}
