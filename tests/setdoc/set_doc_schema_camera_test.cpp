// The published schema of the settings document against the camera setting table: every key a
// camera page lets the user change is in the schema with the shape the reader expects, and the
// schema offers no camera key the reader does not know.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "camsetup/cam_setting_table.h"
#include "catalogue/cam_model.h"

namespace {

constexpr const char* kSchemaText =
#include "settings_document_schema.inc"
    ;

using Json = nlohmann::json;

class CameraSchema : public testing::Test {
protected:
    const Json schema = Json::parse(kSchemaText);
    const Json& camera = schema.at("properties").at("camera");

    // The node a {"$ref": "#/$defs/NAME"} points to, followed to the end; other nodes as given.
    const Json& resolved(const Json& node) const
    {
        const Json* n = &node;
        for (int hops = 0; hops < 8 && n->contains("$ref"); ++hops) {
            const std::string ref = n->at("$ref").get<std::string>();
            const std::string prefix = "#/$defs/";
            if (ref.rfind(prefix, 0) != 0)
                break;
            n = &schema.at("$defs").at(ref.substr(prefix.size()));
        }
        return *n;
    }

    bool isText(const Json& node) const { return resolved(node) == schema.at("$defs").at("text"); }
    // A coordinate: a text ("E 116 23 29", "51.5074") or a number (decimal degrees).
    bool isTextOrNumber(const Json& node) const
    {
        const Json& n = resolved(node);
        if (!n.contains("oneOf"))
            return false;
        bool text = false, number = false;
        for (const Json& choice : n.at("oneOf")) {
            text = text || isText(choice);
            number = number || choice.value("type", "") == "number";
        }
        return text && number;
    }
};

// Each document key of the camera section the reader knows on some offered model, with its row
// (a model-dependent label can name the same key for several models). changeable: only the keys
// a model's page lets the user change (the reader refuses the others with a reason).
std::map<std::string, const CamSettingRow*> docKeys(bool changeable)
{
    std::map<std::string, const CamSettingRow*> keys;
    for (int i = 0; i < catalogue::modelCount(CAM_OFFERED_SERIES); ++i) {
        const auto model = static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + i);
        const CamSetupEnabling enabling = camsetup::enabling(model, CamSetupForm{});
        for (const CamSettingRow& row : camsetup::settingRows()) {
            const bool isList = row.kind == CamSettingKind::List || row.kind == CamSettingKind::ClockMode;
            if (isList && camsetup::optionList(row.setting, model).empty())
                continue;
            if (changeable && row.listState &&
                !((enabling.*row.listState).shown && (enabling.*row.listState).enabled))
                continue;
            keys.emplace(std::string(camsetup::settingDocName(row, model)), &row);
        }
    }
    return keys;
}

bool takesOneText(CamSettingKind kind)
{
    return kind == CamSettingKind::List || kind == CamSettingKind::Interval || kind == CamSettingKind::ClockMode ||
           kind == CamSettingKind::Clock;
}

TEST_F(CameraSchema, EveryRowIsInTheSchemaWithItsShape)
{
    const Json& properties = camera.at("properties");
    for (const auto& [key, row] : docKeys(true)) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(key.empty());
        if (!properties.contains(key)) {
            ADD_FAILURE() << "the schema lacks the camera key";
            continue;
        }
        const Json& node = properties.at(key);
        if (takesOneText(row->kind)) {
            EXPECT_TRUE(isText(node)) << "a list, interval or clock is one text: " << node.dump();
            continue;
        }
        // An object of exactly the row's parts, each a text (or an On/Off text; a coordinate may be a
        // number too).
        const Json& object = resolved(node);
        if (object.value("type", "") != "object" || !object.contains("properties")) {
            ADD_FAILURE() << "not an object of named parts: " << node.dump();
            continue;
        }
        EXPECT_EQ(object.value("additionalProperties", true), false);
        std::set<std::string> parts;
        for (const char* part : row->docParts)
            if (part)
                parts.insert(part);
        std::set<std::string> inSchema;
        for (const auto& [name, value] : object.at("properties").items()) {
            inSchema.insert(name);
            const bool coordinate = row->kind == CamSettingKind::Coordinates;
            EXPECT_TRUE(isText(value) || (coordinate && isTextOrNumber(value)))
                << name << (coordinate ? " is not a text or a number" : " is not a text");
        }
        EXPECT_EQ(inSchema, parts);
    }
}

TEST_F(CameraSchema, NamesNoCameraKeyTheTableLacks)
{
    EXPECT_EQ(camera.value("additionalProperties", true), false) << "unknown camera keys must be refused";
    const auto keys = docKeys(false);
    for (const auto& [name, value] : camera.at("properties").items())
        EXPECT_TRUE(keys.count(name)) << "the schema offers " << name << ", which no camera setting reads";
}

}  // namespace
