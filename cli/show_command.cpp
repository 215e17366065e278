#include <cstdio>
#include <cstring>
#include <filesystem>

#include "catalogue/cam_model.h"
#include "cli/commands.h"
#include "cli/record_json.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"

namespace {

int fail(const std::string& file, const std::string& reason)
{
    std::fprintf(stderr, "trailcfg-cli: %s: %s\n", file.c_str(), reason.c_str());
    return EXIT_FILE_ERROR;
}

std::string hex4(unsigned v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", v & 0xFFFF);
    return buf;
}

void printJson(const nlohmann::ordered_json& j)
{
    std::printf("%s\n", j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
}

int showMenu(const ShowArgs& args, int layout)
{
    nlohmann::ordered_json out;
    out["file"] = "menu.dat";
    out["layout"] = layout;
    if (args.model)
        out["model"] = *args.model;
    {
        if (args.model) {
            const int expected = CamModel_GetMenuLayout();
            if (expected != layout)
                return fail(args.file, "is a " + std::to_string(MenuFile_RecordSize(layout)) + "-byte menu.dat, but " +
                                           *args.model + " writes " + std::to_string(MenuFile_RecordSize(expected)) +
                                           " bytes");
        }
        g_iMenuLayout = layout;
        // Byte 13 of the 68-byte layout as stored; the load keeps only its Set Clock bits.
        std::uint8_t raw[68] = {};
        if (!SetFile_LoadPath(args.file, raw, MenuFile_RecordSize(layout)) || !MenuFile_ReadPath(args.file, layout))
            return fail(args.file, "cannot be read: " + Cli_Reason(SetFile_LastLoadError()));
        switch (layout) {
        case MENU_LAYOUT_44: out["record"] = MenuRecord_ToJson(g_sMenuData44); break;
        case MENU_LAYOUT_60: out["record"] = MenuRecord_ToJson(g_sMenuData60); break;
        default:
            out["record"] = MenuRecord_ToJson(g_sMenuData1, raw[13]);
            if (raw[13] & 0x80)
                out["timeZone"] = g_byTimeZone;
            break;
        }
    }
    printJson(out);
    return EXIT_OK;
}

int showSend(const ShowArgs& args)
{
    nlohmann::ordered_json out;
    out["file"] = "CFG.BIN";
    {
        S_SEND_SET raw;
        if (!SetFile_LoadPath(args.file, &raw, sizeof raw))
            return fail(args.file, "cannot be read: " + Cli_Reason(SetFile_LastLoadError()));
        std::uint16_t expected = raw.StructFlag;
        if (args.model) {
            if (!CamModel_HasSendFile(CamModelId()))
                return fail(args.file, *args.model + " sends nothing: it has no CFG.BIN");
            expected = SendSet_ExpectedStructFlag(CamModelId());
            if (raw.StructFlag != expected)
                return fail(args.file, "StructFlag " + hex4(raw.StructFlag) + " does not belong to " + *args.model +
                                           " (expected " + hex4(expected) + ")");
            out["model"] = *args.model;
        } else if (raw.StructFlag != STRUCT_FLAG_MOBILE && raw.StructFlag != STRUCT_FLAG_WIFI) {
            return fail(args.file, "StructFlag " + hex4(raw.StructFlag) + " is neither " + hex4(STRUCT_FLAG_MOBILE) +
                                       " (mobile network) nor " + hex4(STRUCT_FLAG_WIFI) + " (WiFi)");
        }
        if (!SendSet_LoadPath(args.file, 0, expected)) {
            const std::string why = SetFile_LastLoadError();
            return fail(args.file, "cannot be read: " + (why.empty() ? std::string("the file changed while it was read")
                                                                     : Cli_Reason(why)));
        }
        out["markerBit"] = (raw.bySendBy & IF_SEND_BY_APP_SET_FLG) ? 1 : 0;
        out["record"] = SendRecord_ToJson(g_sSendSet, RecordJsonOptions{args.reveal});
    }
    printJson(out);
    return EXIT_OK;
}

}  // namespace

int Cli_Show(const ShowArgs& args)
{
    if (args.model && !Cli_SelectModel(*args.model))
        return EXIT_USAGE;
    // What stands there, with the real reason; a FIFO or device is never opened.
    if (const std::string problem = Cli_PathProblem(args.file, false); !problem.empty())
        return fail(args.file, problem);
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::u8path(args.file);
    const auto size = std::filesystem::file_size(p, ec);
    if (ec)
        return fail(args.file, Cli_Reason(ec.message()));
    if (size == sizeof(S_SEND_SET))
        return showSend(args);
    const int layout = MenuFile_LayoutOfSize(static_cast<std::int64_t>(size));
    if (layout < 0)
        return fail(args.file, "wrong size: " + std::to_string(size) +
                                   " bytes (menu.dat has 44, 60 or 68 bytes; CFG.BIN has 1320)");
    return showMenu(args, layout);
}
