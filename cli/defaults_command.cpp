#include <cstdio>
#include <filesystem>
#include <regex>

#include "camsetup/cam_setup_form.h"
#include "catalogue/cam_model.h"
#include "cli/commands.h"
#include "setfile/local_clock.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"

namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::optional<LocalClock> parseClock(const std::string& text)
{
    static const std::regex form(R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2}))");
    std::smatch m;
    if (!std::regex_match(text, m, form))
        return std::nullopt;
    LocalClock c{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])};
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 || c.hour > 23 || c.minute > 59 || c.second > 59)
        return std::nullopt;
    const int days = kDays[c.month - 1] + (c.month == 2 && isLeap(c.year) ? 1 : 0);
    if (c.day > days)
        return std::nullopt;
    return c;
}

int reportStoreFailure(const SetFileStoreResult& r)
{
    std::fprintf(stderr, "trailcfg-cli: %s: cannot write: %s\n", r.path.c_str(), r.error.c_str());
    return EXIT_FILE_ERROR;
}

int reportReadBackFailure(const std::string& path)
{
    std::fprintf(stderr, "trailcfg-cli: %s: written, but reading it back failed\n", path.c_str());
    return EXIT_FILE_ERROR;
}

}  // namespace

int Cli_Defaults(const DefaultsArgs& args)
{
    if (!Cli_SelectModel(args.model))
        return EXIT_USAGE;
    LocalClock clock{};
    if (args.clock) {
        auto parsed = parseClock(*args.clock);
        if (!parsed) {
            std::fprintf(stderr, "trailcfg-cli: --clock \"%s\" is not a valid date and time (YYYY-MM-DDTHH:MM:SS)\n",
                         args.clock->c_str());
            return EXIT_USAGE;
        }
        clock = *parsed;
    } else {
        clock = LocalClock_Now();
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::u8path(args.dir), ec)) {
        std::fprintf(stderr, "trailcfg-cli: %s: not a folder (create it first)\n", args.dir.c_str());
        return EXIT_FILE_ERROR;
    }

    g_szSavePath = args.dir;
    const std::string menuPath = MenuFile_PathIn(g_szSavePath);
    const std::string cfgPath = SendSet_PathIn(g_szSavePath);
    const std::uint16_t model = CamModelId();
    const bool sendFile = CamModel_HasSendFile(model);
    {
        g_iMenuLayout = CamModel_MenuLayoutOf(model);
        TimeZone_FromPc();
        CamSetup_ApplyDefaultButton(model, CamSetupForm_ClockTexts(clock));
        const SetFileStoreResult stored = MenuFile_WritePath(menuPath, g_iMenuLayout);
        if (!stored.ok)
            return reportStoreFailure(stored);
        if (!MenuFile_ReadPath(menuPath, g_iMenuLayout))
            return reportReadBackFailure(menuPath);

        if (sendFile) {
            SendSet_SetDefaults(model);
            const SetFileStoreResult sent = SendSet_StorePath(cfgPath);
            if (!sent.ok)
                return reportStoreFailure(sent);
            if (!SendSet_LoadPath(cfgPath, 0, SendSet_ExpectedStructFlag(model)))
                return reportReadBackFailure(cfgPath);
        }
    }
    std::printf("%s\n", menuPath.c_str());
    if (sendFile)
        std::printf("%s\n", cfgPath.c_str());
    return EXIT_OK;
}
