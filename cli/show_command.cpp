/*
 * Prints a settings file as indented JSON with a list of warnings, and picks the record by the
 * file's size: the CFG.BIN send record or one of the menu.dat layouts. showCommand turns standard
 * input into a temporary file, checks the path and the model, then hands off to showSend or
 * showMenu. Both read the raw bytes first and then load the file again through the regular loaders
 * into a Session. The JSON therefore shows what the pages would see, while the warnings are judged
 * on the stored bytes. listWarnings borrows the session's menu record and time zone for its round
 * trips and puts both back.
 */
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <algorithm>
#include <vector>

#include "camsetup/cam_setting_table.h"
#include "camsetup/cam_setup_form.h"
#include "catalogue/cam_model.h"
#include "fields/field_checks.h"
#include "cli/commands.h"
#include "cli/record_json.h"
#include "cli/cli_stdin_file.h"
#include "session/session.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"

namespace {

// Reports against the name the user knows and returns the file error code, so callers can return
// its result directly.
int fail(const std::string& file, const std::string& reason)
{
    cli::printProblem(file, reason);
    return EXIT_FILE_ERROR;
}

// Keeps the low 16 bits as four upper-case hex digits, e.g. 0x1A2 becomes "0x01A2"; eight bytes
// hold "0x", four digits and the terminator.
std::string hex4(unsigned v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", v & 0xFFFF);
    return buf;
}

// Messages use shownAs when it is set (standard input), else the path.
const std::string& nameOf(const ShowArgs& a) { return a.shownAs.empty() ? a.file : a.shownAs; }

// The list settings at the start of every layout.
constexpr std::size_t kListBytes = 13;

// The member name of the setting kept at offset in the record of layout.
std::string memberAt(int layout, std::size_t offset)
{
    // The first table row whose byte in this layout equals offset gives the name; with no match,
    // offset 7 becomes "byte 7".
    for (const CamSettingRow& row : camsetup::settingRows())
        if (camsetup::settingByteAt(row, layout) == static_cast<int>(offset))
            return row.record.key;
    return "byte " + std::to_string(offset);
}

// A clock that no calendar has.
template <typename R>
void dateWarnings(const R& r, nlohmann::ordered_json& warnings)
{
    // The month is checked before monthLength is asked, so the day's bound always comes from a
    // month 1..12 of uwYear.
    const bool ok = r.byMonth >= 1 && r.byMonth <= 12 && r.byDay >= 1 &&
                    r.byDay <= fields::monthLength(r.uwYear, r.byMonth) && r.byHour <= 23 && r.byMinute <= 59 &&
                    r.bySecond <= 59;
    if (!ok) {
        // Room for the fixed text and six fields; snprintf cuts a wider value instead of
        // overrunning.
        char text[96];
        std::snprintf(text, sizeof text, "the clock %04u-%02u-%02u %02u:%02u:%02u is not a real date and time",
                      r.uwYear, r.byMonth, r.byDay, r.byHour, r.byMinute, r.bySecond);
        warnings.push_back(text);
    }
}

// Bytes outside their lists: for the named model, else outside the lists of every offered model
// of the layout.
void listWarnings(CameraSession& camera, std::optional<std::uint16_t> model, int layout,
                  nlohmann::ordered_json& warnings)
{
    // With no model, every model number of the offered series whose menu layout matches is tried;
    // ids are series*256 plus the index.
    std::vector<std::uint16_t> models;
    if (model)
        models.push_back(*model);
    else
        for (int i = 0; i < catalogue::modelCount(CAM_OFFERED_SERIES); ++i)
            if (catalogue::menuLayoutOf(static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + i)) == layout)
                models.push_back(static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + i));
    // No candidate model leaves nothing to compare and adds no warning.
    if (models.empty())
        return;
    // A byte outside its list is shown (and would be written) as the model's default for it:
    // the page's read and write of the record change it.
    const std::uint8_t zone = camera.timeZone;
    std::uint8_t* record = setfile::menuRecord(camera, layout);
    const std::vector<std::uint8_t> stored(record, record + setfile::menuRecordSize(layout));
    // Starts all true and is ANDed per model: a byte is reported only when every tried model
    // rewrites it, so a value valid on any one of them raises nothing.
    bool changed[kListBytes];
    std::fill(std::begin(changed), std::end(changed), true);
    for (std::uint16_t id : models) {
        // Reads the record into model id's form and writes it straight back, so each out-of-list
        // byte becomes that model's default.
        camsetup::formToRecord(camera, id, camsetup::formFromRecord(camera, id));
        for (std::size_t i = 0; i < kListBytes; ++i)
            changed[i] = changed[i] && record[i] != stored[i];
        // Puts the stored bytes back so the next model starts from the file's record and the
        // session ends as loaded.
        std::copy(stored.begin(), stored.end(), record);
        camera.timeZone = zone;
    }
    // Only the first kListBytes bytes, the list settings, are compared.
    for (std::size_t i = 0; i < kListBytes; ++i)
        if (changed[i])
            // The 60-byte layout orders its first bytes differently: named by position there.
            warnings.push_back((layout == MENU_LAYOUT_60 ? "byte " + std::to_string(i) : memberAt(layout, i)) +
                               " is outside its list" +
                               (model ? "" : " on every model with this layout"));
    camera.timeZone = zone;
}

// Coordinates that the pages would not show as stored: out of range, they show (and write
// back) clamped field by field.
void coordinateWarning(const char* name, bool latitude, std::uint8_t degree, std::uint8_t minute,
                       std::uint8_t second, nlohmann::ordered_json& warnings)
{
    // The stored parts as decimal texts, compared whole with what coordinateLoaded makes of them;
    // any difference means a page would clamp at least one part.
    const CoordTexts stored{std::to_string(degree), std::to_string(minute), std::to_string(second)};
    const CoordTexts shown = fields::coordinateLoaded(stored, latitude);
    if (shown == stored)
        return;
    warnings.push_back(std::string("the ") + name + " " + stored[0] + " " + stored[1] + "' " + stored[2] +
                       "\" is out of range: the pages show and write " + shown[0] + " " + shown[1] + "' " + shown[2] +
                       "\"");
}

template <typename R>
void coordinateWarnings(const R& r, nlohmann::ordered_json& warnings)
{
    // The latitude flag picks the range that coordinateLoaded applies.
    coordinateWarning("longitude", false, r.byLonDeg, r.byLonMin, r.byLonSec, warnings);
    coordinateWarning("latitude", true, r.byLatDeg, r.byLatMin, r.byLatSec, warnings);
}

void printJson(const nlohmann::ordered_json& j)
{
    // Two-space indent; replace puts a substitute in place of invalid UTF-8 rather than throwing,
    // so record texts that are not valid UTF-8 still print.
    std::printf("%s\n", j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
}

int showMenu(Session& session, const ShowArgs& args, int layout)
{
    CameraSession& camera = session.camera;
    nlohmann::ordered_json out;
    out["file"] = "menu.dat";
    out["layout"] = layout;
    if (args.model)
        out["model"] = *args.model;
    {
        // A given model must write the layout the size implies, else both byte counts are
        // reported, e.g. a 60-byte file against a model that writes 68.
        if (args.model) {
            const int expected = session::menuLayout(session.model);
            if (expected != layout)
                return fail(nameOf(args), "is a " + std::to_string(setfile::menuRecordSize(layout)) + "-byte menu.dat, but " +
                                           *args.model + " writes " + std::to_string(setfile::menuRecordSize(expected)) +
                                           " bytes");
        }
        // The layout is set before the loads so readMenuFile and menuRecord work on the matching
        // record.
        camera.layout = layout;
        // Byte 13 of the 68-byte layout as stored; the load keeps only its Set Clock bits.
        std::uint8_t raw[68] = {};
        // The raw read keeps byte 13 as stored; only after it succeeds is the file read through
        // readMenuFile, and the first failure is the one reported.
        SetFileLoadResult loaded = setfile::loadRecord(args.file, raw, setfile::menuRecordSize(layout));
        if (loaded.ok)
            loaded = setfile::readMenuFile(camera, args.file, layout);
        if (!loaded.ok)
            return fail(nameOf(args), "cannot be read: " + cli::reason(loaded.error));
        // Always an array, so no warnings print as an empty list.
        nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
        // Only the 60 and 68 layouts are checked for coordinates.
        switch (layout) {
        case MENU_LAYOUT_44: out["record"] = cli::menuRecordJson(camera.data44); dateWarnings(camera.data44, warnings); break;
        case MENU_LAYOUT_60:
            out["record"] = cli::menuRecordJson(camera.data60);
            dateWarnings(camera.data60, warnings);
            coordinateWarnings(camera.data60, warnings);
            break;
        default:
            // Any other layout is read as the 68-byte record, with its raw byte 13 passed along.
            out["record"] = cli::menuRecordJson(camera.data68, raw[13]);
            dateWarnings(camera.data68, warnings);
            coordinateWarnings(camera.data68, warnings);
            // The time zone is printed only when bit 7 of the stored byte 13 is set.
            if (raw[13] & 0x80)
                out["timeZone"] = camera.timeZone;
            break;
        }
        // With a model, its lists alone decide; without one, every model of the layout must reject
        // a byte.
        listWarnings(camera, args.model ? std::optional<std::uint16_t>(session::selectedModelId(session.model)) : std::nullopt,
                     layout, warnings);
        out["warnings"] = warnings;
    }
    printJson(out);
    return EXIT_OK;
}

int showSend(Session& session, const ShowArgs& args)
{
    nlohmann::ordered_json out;
    out["file"] = "CFG.BIN";
    {
        S_SEND_SET raw;
        const SetFileLoadResult loaded = setfile::loadRecord(args.file, &raw, sizeof raw);
        if (!loaded.ok)
            return fail(nameOf(args), "cannot be read: " + cli::reason(loaded.error));
        // Without a model, the file's own StructFlag is what the reload expects, once it is found
        // to be one of the two known values.
        std::uint16_t expected = raw.StructFlag;
        if (args.model) {
            if (!catalogue::hasSendFile(session::selectedModelId(session.model)))
                return fail(nameOf(args), *args.model + " sends nothing: it has no CFG.BIN");
            expected = setfile::expectedStructFlag(session::selectedModelId(session.model));
            if (raw.StructFlag != expected)
                return fail(nameOf(args), "StructFlag " + hex4(raw.StructFlag) + " does not belong to " + *args.model +
                                           " (expected " + hex4(expected) + ")");
            out["model"] = *args.model;
        } else if (raw.StructFlag != STRUCT_FLAG_MOBILE && raw.StructFlag != STRUCT_FLAG_WIFI) {
            return fail(nameOf(args), "StructFlag " + hex4(raw.StructFlag) + " is neither " + hex4(STRUCT_FLAG_MOBILE) +
                                       " (mobile network) nor " + hex4(STRUCT_FLAG_WIFI) + " (WiFi)");
        }
        // The second load fills the session's record through the regular loader; an empty error
        // from it is taken to mean the file changed between the two reads.
        if (const SetFileLoadResult reloaded = setfile::loadSendFile(session.send.record, args.file, nullptr, expected);
            !reloaded.ok) {
            const std::string& why = reloaded.error;
            return fail(nameOf(args), "cannot be read: " + (why.empty() ? std::string("the file changed while it was read")
                                                                     : cli::reason(why)));
        }
        out["markerBit"] = (raw.bySendBy & IF_SEND_BY_APP_SET_FLG) ? 1 : 0;
        out["record"] = cli::sendRecordJson(session.send.record, RecordJsonOptions{args.reveal});
        nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
        const S_SEND_TIME& t = raw.sTime;
        // The stamp stores years from 2000, e.g. byYear 24 is checked as 2024 for February's
        // length.
        const int year = 2000 + t.byYear;
        if (t.byMonth < 1 || t.byMonth > 12 || t.byDay < 1 || t.byDay > fields::monthLength(year, t.byMonth) ||
            t.byHour > 23 || t.byMinute > 59 || t.bySecond > 59)
            warnings.push_back("the time stamp sTime is not a real date and time");
        // The marker bit is masked off first, so a set marker alone never counts as out of list.
        if ((raw.bySendBy & ~IF_SEND_BY_APP_SET_FLG) > SEND_BY_CLOUD)
            warnings.push_back("bySendBy is outside its list");
        if (raw.byOperatorCountry > OPERATOR_COUNTRY_OTHERS)
            warnings.push_back("byOperatorCountry is outside its list");
        if (raw.byRemoteInterval > REMOTE_INTERVAL_OFF)
            warnings.push_back("byRemoteInterval is outside its list");
        // bySendImgSize and iFtpDirType accept only 0 or 1.
        if (raw.bySendImgSize > 1)
            warnings.push_back("bySendImgSize is outside its list");
        if (raw.sFtpSet.iFtpDirType != 0 && raw.sFtpSet.iFtpDirType != 1)
            warnings.push_back("sFtpSet.iFtpDirType is outside its list");
        coordinateWarning("longitude", false, raw.sLongitude.byDeg, raw.sLongitude.byMin, raw.sLongitude.bySec, warnings);
        coordinateWarning("latitude", true, raw.sLatitude.byDeg, raw.sLatitude.byMin, raw.sLatitude.bySec, warnings);
        out["warnings"] = warnings;
    }
    printJson(out);
    return EXIT_OK;
}

}  // namespace

int cli::showCommand(const ShowArgs& given)
{
    // A copy, so the temporary path and shown name can replace the given ones.
    ShowArgs args = given;
    // Standard input: copied into a temporary file, which the loaders then read.
    std::optional<CliStdinFile> input;
    if (args.file == "-") {
        // The optional keeps the temporary file alive for the rest of the command while the
        // loaders read it.
        input.emplace();
        if (input->Path().empty() || !input->Error().empty())
            return fail("standard input", input->Error());
        args.file = input->Path();
        args.shownAs = "standard input";
    }
    Session session;
    // An unknown model ends with the usage exit code.
    if (args.model && !cli::selectModel(session.model, *args.model))
        return EXIT_USAGE;
    // What stands there, with the real reason; a FIFO or device is never opened.
    if (const std::string problem = cli::pathProblem(args.file, false); !problem.empty())
        return fail(nameOf(args), problem);
    std::error_code ec;
    // The argument is taken as UTF-8 text.
    const std::filesystem::path p = std::filesystem::u8path(args.file);
    const auto size = std::filesystem::file_size(p, ec);
    if (ec)
        return fail(nameOf(args), cli::reason(ec.message()));
    // The send record size is tested first; any other size must match a menu layout, and a
    // negative layout means none does.
    if (size == sizeof(S_SEND_SET))
        return showSend(session, args);
    const int layout = setfile::menuLayoutOfSize(static_cast<std::int64_t>(size));
    if (layout < 0)
        return fail(nameOf(args), "wrong size: " + std::to_string(size) +
                                   " bytes (menu.dat has 44, 60 or 68 bytes; CFG.BIN has 1320)");
    return showMenu(session, args, layout);
}
