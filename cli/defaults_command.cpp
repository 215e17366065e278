/*
 * Parses and checks --clock values, and runs the defaults verb: select the model, fix the clock,
 * check the folder, then, under the folder's lock, write menu.dat with the model's defaults and,
 * for models with a send file, CFG.BIN, each read back after writing. storePair runs the per-file
 * writers; any failure is reported per file and gives exit 1, usage errors give 2. On success the
 * written paths go to standard output, one per line.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "camsetup/cam_setup_form.h"
#include "catalogue/cam_model.h"
#include "cli/commands.h"
#include "fields/field_checks.h"
#include "session/session.h"
#include "setfile/local_clock.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"

namespace {

// Gregorian rule: 2024 and 2000 are leap years, 2100 is not.
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The number in the ASCII digits text[at, at + width), or -1 when any of them is not a digit.
int digitsAt(const std::string& text, std::size_t at, std::size_t width)
{
    // The caller guarantees at + width is within text; parseClock checks the length first.
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<LocalClock> cli::parseClock(const std::string& text)
{
    // YYYY-MM-DDTHH:MM:SS, nothing before or after.
    constexpr std::string_view kForm = "0000-00-00T00:00:00";
    // Exactly 19 characters, so "2024-1-5T..." or a trailing zone is refused.
    if (text.size() != kForm.size())
        return std::nullopt;
    for (std::size_t i = 0; i < kForm.size(); ++i) {
        // Separator positions must match literally; the '0' positions are checked as digits by
        // digitsAt.
        if (kForm[i] != '0' && text[i] != kForm[i])
            return std::nullopt;
    }
    // Example: "2024-02-29T13:05:00" gives year 2024, month 2, day 29, 13:05:00.
    LocalClock c{digitsAt(text, 0, 4),  digitsAt(text, 5, 2),  digitsAt(text, 8, 2),
                 digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2)};
    // A -1 from digitsAt marks a non-digit in that field.
    if (c.year < 0 || c.month < 0 || c.day < 0 || c.hour < 0 || c.minute < 0 || c.second < 0)
        return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The camera's clock takes the years the page's year edit takes.
    if (c.year < CLOCK_YEAR_MIN || c.year > CLOCK_YEAR_MAX || c.month < 1 || c.month > 12 || c.day < 1 ||
        c.hour > 23 || c.minute > 59 || c.second > 59)
        return std::nullopt;
    // February gets 29 days only in leap years: "2023-02-29T00:00:00" is refused, the 2024 date is
    // kept.
    const int days = kDays[c.month - 1] + (c.month == 2 && isLeap(c.year) ? 1 : 0);
    if (c.day > days)
        return std::nullopt;
    // A local date and time: the zone written beside it is the one in force then.
    return setfile::withLocalOffset(c);
}

namespace {

void say(const std::string& path, const std::string& what) { cli::printProblem(path, what); }

// An empty error with a failed read back means the file loaded but did not equal what was written.
std::string readBackReason(const SetFileLoadResult& loaded)
{
    const std::string& why = loaded.error;
    return why.empty() ? std::string("the record read back does not match") : cli::reason(why);
}

}  // namespace

int cli::defaultsCommand(const DefaultsArgs& args)
{
    Session session;
    // selectModel prints its own usage message.
    if (!cli::selectModel(session.model, args.model))
        return EXIT_USAGE;
    LocalClock clock{};
    if (args.clock) {
        auto parsed = cli::parseClock(*args.clock);
        if (!parsed) {
            cli::writeLine(stderr, "trailcfg-cli: --clock \"" + *args.clock + "\" is not a valid date and time (YYYY-MM-DDTHH:MM:SS, year " +
                                 std::to_string(CLOCK_YEAR_MIN) + ".." + std::to_string(CLOCK_YEAR_MAX) + ")");
            return EXIT_USAGE;
        }
        clock = *parsed;
    } else {
        // No --clock: the PC's local time now.
        clock = setfile::localClockNow();
    }
    // The folder must exist and be a folder before any lock or write is tried.
    if (const std::string problem = cli::pathProblem(args.dir, true); !problem.empty()) {
        say(args.dir, problem);
        return EXIT_FILE_ERROR;
    }

    const std::string menuPath = setfile::menuPathIn(args.dir);
    const std::string cfgPath = setfile::sendPathIn(args.dir);
    const std::uint16_t model = session::selectedModelId(session.model);
    // Only models with a send file get CFG.BIN; the others write menu.dat alone.
    const bool pair = catalogue::hasSendFile(model);
    {
        // Both files, each written and read back, under the folder's lock: another writer's
        // file can never be what is read back.
        SetFileFolderLock lock(args.dir);
        if (!lock.held()) {
            say(args.dir, lock.error());
            return EXIT_FILE_ERROR;
        }
        CameraSession& camera = session.camera;
        // The layout must be set from the model before the defaults and the write use it.
        camera.layout = catalogue::menuLayoutOf(model);
        // The time zone comes from the clock's offset before the default button fills the other
        // values.
        setfile::timeZoneFromClock(camera, clock);
        camsetup::applyDefaultButton(camera, model, camsetup::clockTexts(clock));
        std::vector<SetFilePairFile> files;
        // The first field is false when the write itself failed and true when the file was written
        // but reading it back failed; an empty result means both steps passed.
        files.push_back(SetFilePairFile{menuPath, false, [&]() {
                                            const SetFileStoreResult stored =
                                                setfile::writeMenuFile(camera, menuPath, camera.layout);
                                            if (!stored.ok)
                                                return SetFilePairWrite{false, stored.error};
                                            const SetFileLoadResult back = setfile::readMenuFile(camera, menuPath, camera.layout);
                                            if (!back.ok)
                                                return SetFilePairWrite{true, readBackReason(back)};
                                            return SetFilePairWrite{};
                                        }});
        if (pair)
            files.push_back(SetFilePairFile{cfgPath, true, [&]() {
                                                // The send record gets the model's defaults only
                                                // inside this writer, so it is filled only when
                                                // CFG.BIN is written.
                                                setfile::setSendDefaults(session.send.record, model);
                                                const SetFileStoreResult sent = setfile::storeSendFile(session.send.record, cfgPath);
                                                if (!sent.ok)
                                                    return SetFilePairWrite{false, sent.error};
                                                const SetFileLoadResult back = setfile::loadSendFile(
                                                    session.send.record, cfgPath, nullptr, setfile::expectedStructFlag(model));
                                                if (!back.ok)
                                                    return SetFilePairWrite{true, readBackReason(back)};
                                                return SetFilePairWrite{};
                                            }});
        const SetFilePairResult result = setfile::storePair(files);
        if (!result.ok) {
            // Each file's state goes to standard error before the exit code.
            cli::reportPair(result);
            return EXIT_FILE_ERROR;
        }
    }
    // The paths are printed only after the lock is released and both files passed.
    cli::writeLine(stdout, menuPath);
    if (pair)
        cli::writeLine(stdout, cfgPath);
    return EXIT_OK;
}
