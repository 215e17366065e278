/*
 * Prints the camera model catalogue as an aligned table or a JSON array, and provides the helpers
 * other verbs share. selectModel turns a model name into the session's choice and, for names it
 * cannot take, says whether the model is unknown or only hidden. reason and pathProblem shape
 * error text, so every message reads as a lower-case phrase after "what: ".
 */
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <nlohmann/json.hpp>

#include "catalogue/cam_model.h"
#include "cli/commands.h"
#include "setdoc/set_doc_run.h"

// Series 2 comes first, then 0 and 1. Each model's code packs series and position as series * 256
// + pos, so series 2, position 3 gives 515, and the menu layout is looked up from that code.
int cli::modelsCommand(bool json)
{
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    // Only the table gets a header line; the JSON array is printed once, after the loops, with an
    // indent of 2.
    if (!json)
        std::printf("%-6s %-8s %-20s %-6s %-10s %-6s %s\n", "series", "position", "name", "code", "capability", "layout",
                    "offered");
    for (int series : {2, 0, 1}) {
        for (int pos = 0; pos < catalogue::modelCount(series); ++pos) {
            const S_CAM_MODEL* m = catalogue::model(series, pos);
            const int code = series * 256 + pos;
            const int layout = catalogue::menuLayoutOf(static_cast<std::uint16_t>(code));
            if (json) {
                all.push_back({{"series", series},
                               {"position", pos},
                               {"name", std::string(m->name)},
                               {"code", code},
                               {"capability", m->wirelessFunc},
                               {"layout", layout},
                               {"offered", series == CAM_OFFERED_SERIES}});
            } else {
                // The name is printed through %.*s with its own size, so it needs no terminating
                // zero byte and is cut to nothing but its length.
                std::printf("%-6d %-8d %-20.*s %-6d %-10d %-6d %s\n", series, pos, static_cast<int>(m->name.size()),
                            m->name.data(), code, m->wirelessFunc, layout,
                            series == CAM_OFFERED_SERIES ? "yes" : "no");
            }
        }
    }
    if (json)
        std::printf("%s\n", all.dump(2).c_str());
    return EXIT_OK;
}

// Returns false, with the message already on standard error and the model left untouched, when
// findModel gives a negative position.
bool cli::selectModel(ModelChoice& model, const std::string& name)
{
    const int pos = setdoc::findModel(name);
    if (pos < 0) {
        // The catalogue's hidden series are listed by "models" (offered: no) but have no pages
        // in this program: say so instead of calling them unknown.
        bool hidden = false;
        // Every series except the offered one is searched by exact name, and the search stops at
        // the first match. The offered series' names then follow the message in both cases.
        for (int series = 0; series < CAM_SERIES_COUNT && !hidden; ++series)
            for (int i = 0; series != CAM_OFFERED_SERIES && i < catalogue::modelCount(series) && !hidden; ++i)
                hidden = catalogue::modelName(series, i) == name;  // hidden series: exact names
        std::string line = hidden ? "trailcfg-cli: model \"" + name +
                                        "\" is in the catalogue but not offered by this program; offered models:"
                                  : "trailcfg-cli: unknown model \"" + name + "\"; known models:";
        for (int i = 0; i < catalogue::modelCount(CAM_OFFERED_SERIES); ++i)
            line += " " + std::string(catalogue::modelName(CAM_OFFERED_SERIES, i));
        cli::writeLine(stderr, line);
        return false;
    }
    session::selectModel(model, pos);
    return true;
}

// Lowers only the first letter, and only when the second is not upper case. "No such file" becomes
// "no such file", while "IO error" and one-letter strings stay as they are.
std::string cli::reason(std::string reason)
{
    if (reason.size() > 1 && reason[0] >= 'A' && reason[0] <= 'Z' && !(reason[1] >= 'A' && reason[1] <= 'Z'))
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    return reason;
}

// Returns an empty string when the path is what was wanted, else a short reason. The path is taken
// as UTF-8.
std::string cli::pathProblem(const std::string& path, bool wantFolder)
{
    std::error_code ec;
    const auto st = std::filesystem::status(std::filesystem::u8path(path), ec);
    // Checked before the error code, so a missing path always gets this message whatever ec holds.
    if (st.type() == std::filesystem::file_type::not_found)
        return wantFolder ? "no such folder (create it first)" : "no such file";
    if (ec) {
        if (ec == std::errc::permission_denied)
            return "permission denied";
        return cli::reason(ec.message());
    }
    if (wantFolder) {
        if (st.type() == std::filesystem::file_type::directory)
            return {};
        // A regular file gets its own wording; any other kind (device, socket, ...) is just "not a
        // folder".
        return st.type() == std::filesystem::file_type::regular ? "is a file, not a folder" : "not a folder";
    }
    if (st.type() == std::filesystem::file_type::directory)
        return "is a folder, not a settings file";
    if (st.type() != std::filesystem::file_type::regular)
        return "not a regular file";
    return {};
}
