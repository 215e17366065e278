// The send section of setdoc/settings_document.schema.json against the tables the settings
// document is read and written by: the wireless page's control table and the send settings
// page's names. A field added to a table and not to the schema (or the other way round), or
// given there as the wrong kind, fails here.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "setdoc/set_doc_reader.h"
#include "setdoc/set_doc_send.h"
#include "wireless/wireless_page_fields.h"
#include "wireless/wireless_page_state.h"

namespace {

using Names = std::map<std::string, SetDocKind>;  // JSON pointer -> kind

const char* kindName(SetDocKind kind)
{
    switch (kind) {
    case SetDocKind::Text: return "text";
    case SetDocKind::Port: return "port";
    case SetDocKind::Coordinates: return "coordinates";
    case SetDocKind::Flag: return "flag";
    }
    return "?";
}

SetDocJson loadSchema()
{
    std::ifstream in(TRAILCFG_SETTINGS_SCHEMA, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return SetDocJson::parse(text.str());
}

// Every value the schema names below path, by its kind; objects (each alternative of a oneOf
// too) are walked. A value of a kind this test does not know is an error.
void collectValues(const SetDocJson& node, const std::string& path, Names& values)
{
    if (node.contains("properties")) {
        for (const auto& [key, child] : node["properties"].items())
            collectValues(child, path + "/" + key, values);
        return;
    }
    if (node.contains("oneOf")) {
        for (const SetDocJson& alternative : node["oneOf"])
            collectValues(alternative, path, values);
        return;
    }
    static const std::map<std::string, SetDocKind> kRefs = {{"#/$defs/text", SetDocKind::Text},
                                                            {"#/$defs/port", SetDocKind::Port},
                                                            {"#/$defs/coordinates", SetDocKind::Coordinates}};
    if (node.contains("$ref") && kRefs.count(node["$ref"].get<std::string>())) {
        values[path] = kRefs.at(node["$ref"].get<std::string>());
        return;
    }
    if (node.value("type", "") == "boolean") {
        values[path] = SetDocKind::Flag;
        return;
    }
    ADD_FAILURE() << path << ": a value of a kind the send section does not use: " << node.dump();
}

Names schemaSendValues()
{
    const SetDocJson schema = loadSchema();
    Names values;
    collectValues(schema["properties"]["send"], "/send", values);
    return values;
}

// Every name the tables give the send section, for both kinds of model and both labellings of
// the FTP group. Two controls under one name for the same model fail.
Names tableSendNames()
{
    Names names;
    for (const bool wifi : {false, true}) {
        std::map<std::string, std::string> owners;
        for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
            for (const bool cloud : {false, true}) {
                const S_WIRELESS_DOC_NAME* doc = wireless::fieldDocName(row, wifi, cloud);
                if (!doc)
                    continue;
                const std::string path = wireless::fieldDocPath(*doc);
                const auto shown = wireless::fieldShown(row, wifi, cloud ? FTP_EDIT_USE_CLOUD : FTP_EDIT_USE_FTP);
                const SetDocKind kind = row.text && shown.record.port ? SetDocKind::Port : SetDocKind::Text;
                const auto [owner, added] = owners.emplace(path, row.objectName);
                EXPECT_TRUE(added || owner->second == row.objectName)
                    << path << " names both " << owner->second << " and " << row.objectName;
                const auto [known, first] = names.emplace(path, kind);
                EXPECT_TRUE(first || known->second == kind) << path << " is of two kinds";
            }
        }
    }
    for (const S_SET_DOC_SEND_NAME* name : SetDocSendName::kAll) {
        EXPECT_TRUE(names.emplace(setdoc::sendPath(*name), name->kind).second) << setdoc::sendPath(*name);
    }
    return names;
}

}  // namespace

TEST(SetDocSendSchema, EveryTableNameIsInTheSchemaWithItsKind)
{
    const Names schema = schemaSendValues();
    const Names tables = tableSendNames();
    ASSERT_FALSE(schema.empty());
    for (const auto& [path, kind] : tables) {
        const auto it = schema.find(path);
        if (it == schema.end()) {
            ADD_FAILURE() << path << " (" << kindName(kind) << ") is missing from the schema";
            continue;
        }
        EXPECT_EQ(kindName(it->second), std::string(kindName(kind))) << path;
    }
}

TEST(SetDocSendSchema, TheSchemaNamesNothingTheTablesLack)
{
    const Names tables = tableSendNames();
    for (const auto& [path, kind] : schemaSendValues())
        EXPECT_TRUE(tables.count(path)) << path << " (" << kindName(kind) << ") is in the schema but no table names it";
}

TEST(SetDocSendSchema, ModelsGetTheirOwnNetworkNames)
{
    // The account and password are the mobile network's on a mobile model and the WiFi's on a
    // WiFi model; a WiFi model has no APN and no MMS settings.
    const auto path = [](WirelessControl c, bool wifi) {
        const S_WIRELESS_DOC_NAME* doc = wireless::fieldDocName(wireless::controlRow(c), wifi, false);
        return doc ? wireless::fieldDocPath(*doc) : std::string();
    };
    EXPECT_EQ(path(WirelessControl::NetAccount, false), "/send/operator/manual/account");
    EXPECT_EQ(path(WirelessControl::NetAccount, true), "/send/wifi/ssid");
    EXPECT_EQ(path(WirelessControl::NetPassword, true), "/send/wifi/password");
    EXPECT_EQ(path(WirelessControl::NetApn, true), "");
    EXPECT_EQ(path(WirelessControl::MmsUrl, true), "");
    EXPECT_EQ(path(WirelessControl::SenderServer, true), "/send/sender/server");
}
