#include <cstdio>
#include <nlohmann/json.hpp>

#include "catalogue/cam_model.h"
#include "cli/commands.h"

int Cli_Models(bool json)
{
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    if (!json)
        std::printf("%-6s %-8s %-20s %-6s %-10s %s\n", "series", "position", "name", "code", "capability", "layout");
    for (int series : {2, 0, 1}) {
        for (int pos = 0; pos < CamModel_GetCount(series); ++pos) {
            const S_CAM_MODEL* m = CamModel_Get(series, pos);
            const int code = series * 256 + pos;
            const int layout = CamModel_MenuLayoutOf(static_cast<std::uint16_t>(code));
            if (json) {
                all.push_back({{"series", series},
                               {"position", pos},
                               {"name", std::string(m->name)},
                               {"code", code},
                               {"capability", m->wirelessFunc},
                               {"layout", layout},
                               {"offered", series == CAM_OFFERED_SERIES}});
            } else {
                std::printf("%-6d %-8d %-20.*s %-6d %-10d %d\n", series, pos, static_cast<int>(m->name.size()),
                            m->name.data(), code, m->wirelessFunc, layout);
            }
        }
    }
    if (json)
        std::printf("%s\n", all.dump(2).c_str());
    return EXIT_OK;
}

bool Cli_SelectModel(const std::string& name)
{
    const int pos = CamModel_FindOffered(name);
    if (pos < 0) {
        std::fprintf(stderr, "trailcfg-cli: unknown model \"%s\"; known models:", name.c_str());
        for (int i = 0; i < CamModel_GetCount(CAM_OFFERED_SERIES); ++i) {
            const auto n = CamModel_GetName(CAM_OFFERED_SERIES, i);
            std::fprintf(stderr, " %.*s", static_cast<int>(n.size()), n.data());
        }
        std::fprintf(stderr, "\n");
        return false;
    }
    CamModel_Select(pos);
    return true;
}
