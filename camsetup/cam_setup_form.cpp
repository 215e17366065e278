/*
 * Converts between a camera session's setup record (44-, 60- or 68-byte layout) and the
 * CamSetupForm the page shows, which holds list positions and the clock and coordinate texts.
 * formOf reads positions byte by byte through the setting table. formFromRecord replaces unlisted
 * bytes with the model's defaults, and formToRecord writes a form back. prepareRecord and
 * loadFromCard set up the session's record when the page opens. applyDefaultButton and
 * applyGenerate reset or update that record before a write. The 68-byte layout packs the Set Clock
 * mode together with the session's time zone into one byte, so several functions handle it
 * separately.
 */
#include "camsetup/cam_setup_form.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "base/diag.h"
#include "camsetup/cam_setting_table.h"
#include "camsetup/cam_setup_state.h"
#include "camsetup/option_lists.h"
#include "catalogue/cam_model.h"
#include "fields/field_checks.h"
#include "setfile/menu_file.h"

namespace {

// The layout of a model's record (the catalogue's, an unknown one taken as the 68-byte record).
int layoutOf(std::uint16_t modelId)
{
    // Every layout other than 44 or 60, including an unknown model's, is treated as the 68-byte
    // record.
    const int layout = catalogue::menuLayoutOf(modelId);
    return layout == MENU_LAYOUT_44 || layout == MENU_LAYOUT_60 ? layout : MENU_LAYOUT_68;
}

// Offset of a setting's byte in the record of layout.
std::size_t byteOf(int CamSetupForm::*value, int layout)
{
    // The value must have a row in the table. Callers pass only members whose row keeps a byte in
    // every layout, such as the timer, serial, lapse, Set Clock and video length modes.
    return static_cast<std::size_t>(camsetup::settingByteAt(*camsetup::settingRowOf(value), layout));
}

std::size_t byteOf(CamSettingKind kind, int layout)
{
    return static_cast<std::size_t>(camsetup::settingByteAt(camsetup::settingRowOf(kind), layout));
}

std::string format(const char* fmt, int value)
{
    // Sixteen bytes hold any int printed with these short formats.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, fmt, value);
    return buffer;
}

// Reads a list position from a record byte.
class Reader {
public:
    // Keeps only the pointer to the record, so the record must outlive the Reader.
    Reader(const std::uint8_t* record, std::uint16_t modelId) : m_rec(record), m_model(modelId) {}
    int at(std::size_t offset, CamSetting setting) const
    {
        return camsetup::optionPosition(setting, m_model, m_rec[offset]);
    }
    std::uint8_t byte(std::size_t offset) const { return m_rec[offset]; }

private:
    const std::uint8_t* m_rec;
    std::uint16_t m_model;
};

// Stores a decimal text into a byte when it is a number that fits; otherwise leaves it.
void storeNumber(std::uint8_t* field, const std::string& text)
{
    // Text that is not a number, or is above 255, leaves the byte as it was. For example "300"
    // keeps the old value.
    const auto v = fields::parseNumber(text);
    if (v && *v <= 0xFF)
        *field = static_cast<std::uint8_t>(*v);
}

void storeYear(std::uint8_t* field, const std::string& text)
{
    const auto v = fields::parseNumber(text);
    // The year is stored low byte first: 2024 (0x07E8) becomes 0xE8 then 0x07. A value above 65535
    // is not stored.
    if (!v || *v > 0xFFFF)
        return;
    const auto year = static_cast<std::uint16_t>(*v);
    field[0] = static_cast<std::uint8_t>(year & 0xFF);
    field[1] = static_cast<std::uint8_t>(year >> 8);
}

}  // namespace

namespace {

// What the controls show for record rec of layout; -1 where a byte is outside the model's list.
CamSetupForm formOf(const std::uint8_t* rec, int layout, std::uint16_t model, std::uint8_t timeZone)
{
    const Reader r(rec, model);

    // Each setting kept in one byte of this layout: its list position.
    CamSetupForm f;
    for (const CamSettingRow& row : camsetup::settingRows()) {
        const int at = camsetup::settingByteAt(row, layout);
        // Skips rows with no byte in this layout (CAM_NO_BYTE or CAM_BYTE_OF_MODEL are negative)
        // and the Clock row, which has no form value.
        if (at < 0 || !row.value)
            continue;
        const std::uint8_t stored = rec[at];
        switch (row.kind) {
        case CamSettingKind::Interval: {
            // One byte holds both the unit and the value of the PIR interval; splitPir separates
            // them.
            const CamPirInterval pir = camsetup::splitPir(stored);
            f.pirUnit = pir.unit;
            f.pirValue = pir.value;
            break;
        }
        case CamSettingKind::ClockMode:
            // Layout 2 keeps only the Set Clock mode in the two low bits of byte 13 while the
            // page is open; after a failed write it may still hold the packed zone.
            f.*row.value = camsetup::optionPosition(row.setting, model, layout == MENU_LAYOUT_68 ? stored & 3 : stored);
            break;
        case CamSettingKind::Coordinates:
            break;  // below, with their edits
        default:
            // The language byte is mapped per layout and model; every other byte is looked up in
            // the model's list for the setting.
            f.*row.value = row.setting == CamSetting::Language ? camsetup::languagePosition(layout, model, stored)
                                                               : r.at(static_cast<std::size_t>(at), row.setting);
            break;
        }
    }

    const std::size_t year = byteOf(CamSettingKind::Clock, layout);
    // The year takes two bytes. The month, day, hour, minute and second follow at year+2 through
    // year+6, each printed with two digits.
    f.clock[0] = format("%04d", static_cast<std::uint16_t>(rec[year] | (rec[year + 1] << 8)));
    for (std::size_t i = 1; i < 6; ++i)
        f.clock[i] = format("%02d", rec[year + 1 + i]);

    // The lists after each mode byte.
    const std::size_t timer1 = byteOf(&CamSetupForm::timer1Mode, layout);
    const std::size_t timer2 = byteOf(&CamSetupForm::timer2Mode, layout);
    const std::size_t serial = byteOf(&CamSetupForm::serialMode, layout);
    const std::size_t lapse = byteOf(&CamSetupForm::lapseMode, layout);
    // Each timer's four bytes after its mode byte are start hour, start minute, end hour and end
    // minute.
    constexpr CamSetting kTimerLists[4] = {CamSetting::Hour, CamSetting::Minute, CamSetting::Hour, CamSetting::Minute};
    for (std::size_t i = 0; i < 4; ++i) {
        f.timer1[i] = r.at(timer1 + 1 + i, kTimerLists[i]);
        f.timer2[i] = r.at(timer2 + 1 + i, kTimerLists[i]);
    }
    for (std::size_t i = 0; i < 4; ++i)
        f.serial[i] = r.at(serial + 1 + i, CamSetting::SerialChar);
    constexpr CamSetting kLapseLists[3] = {CamSetting::Hour, CamSetting::Minute, CamSetting::Second};
    for (std::size_t i = 0; i < 3; ++i)
        f.lapse[i] = r.at(lapse + 1 + i, kLapseLists[i]);

    // Here the first extra list shows the session's time zone rather than a record byte. The
    // second shows the exposure byte for M1 and the video sound byte otherwise.
    if (layout == MENU_LAYOUT_68) {
        // The extra lists of this layout: the session's time zone, and a byte by model.
        const auto& m = *reinterpret_cast<const S_SET_MENU_DATA1*>(rec);
        const ModelGroup g = catalogue::modelGroupOf(model);
        f.extra1 = camsetup::optionPosition(CamSetting::Extra1, model, timeZone);
        f.extra2 = camsetup::optionPosition(CamSetting::Extra2, model,
                                            g == ModelGroup::M1 ? m.byExposure : m.byVideoSound);
    }
    // The coordinate block is the longitude direction at c and its degree, minute and second at
    // c+1 to c+3, then latitude the same way at c+4 to c+7. Layout 44 has no block.
    if (const int coordinates = camsetup::settingByteAt(camsetup::settingRowOf(CamSettingKind::Coordinates), layout);
        coordinates >= 0) {
        const auto c = static_cast<std::size_t>(coordinates);
        f.lonDir = r.at(c, CamSetting::LonDir);
        f.latDir = r.at(c + 4, CamSetting::LatDir);
        for (std::size_t i = 0; i < 3; ++i) {
            // Printed without padding, so a byte of 5 shows as "5".
            f.lon[i] = format("%d", rec[c + 1 + i]);
            f.lat[i] = format("%d", rec[c + 5 + i]);
        }
    }
    return f;
}

void takeDefaultWhereUnset(int& value, int fallback)
{
    // A negative value marks a byte that is outside the model's list.
    if (value < 0)
        value = fallback;
}

template <std::size_t N>
void takeDefaultWhereUnset(std::array<int, N>& values, const std::array<int, N>& fallbacks)
{
    for (std::size_t i = 0; i < N; ++i)
        takeDefaultWhereUnset(values[i], fallbacks[i]);
}

}  // namespace

CamSetupForm camsetup::formFromRecord(const CameraSession& camera, std::uint16_t model)
{
    const int layout = layoutOf(model);
    CamSetupForm f = formOf(setfile::menuRecord(camera, layout), layout, model, camera.timeZone);
    // A byte outside the model's list (a file or an edit of another model, a damaged card)
    // shows as the model's default for it, so no list shows nothing and Generate and Default
    // never write a value the list does not offer.
    std::uint8_t defaults[sizeof(S_SET_MENU_DATA1)] = {};
    // The defaults buffer is zeroed and sized for the 68-byte record. It is read back with the
    // same formOf, so both forms line up position by position.
    setfile::menuDefaultsInto(layout, model, defaults);
    const CamSetupForm d = formOf(defaults, layout, model, camera.timeZone);
    // Interval is left out because the unit and value are replaced together further down, so a
    // default value is never paired with a unit read from the card. latDir and the arrays have no
    // row of their own, so they are handled one by one.
    for (const CamSettingRow& row : camsetup::settingRows())
        if (row.value && row.kind != CamSettingKind::Interval)
            takeDefaultWhereUnset(f.*row.value, d.*row.value);
    takeDefaultWhereUnset(f.latDir, d.latDir);
    takeDefaultWhereUnset(f.timer1, d.timer1);
    takeDefaultWhereUnset(f.timer2, d.timer2);
    takeDefaultWhereUnset(f.serial, d.serial);
    takeDefaultWhereUnset(f.lapse, d.lapse);
    // Coordinates beyond their range show (and are written back) as the send page shows them.
    if (layout != MENU_LAYOUT_44) {
        f.lon = fields::coordinateLoaded(f.lon, false);
        f.lat = fields::coordinateLoaded(f.lat, true);
    }
    // Only a value outside the list triggers this; the stored unit is then dropped as well,
    // keeping both from the same source.
    if (f.pirValue < 0) {
        f.pirUnit = d.pirUnit;
        f.pirValue = d.pirValue;
    }
    return f;
}

void camsetup::formToRecord(CameraSession& camera, std::uint16_t model, const CamSetupForm& f)
{
    const int layout = layoutOf(model);
    std::uint8_t* rec = setfile::menuRecord(camera, layout);
    auto put = [rec](std::size_t offset, int position) { rec[offset] = camsetup::optionByte(position); };

    // Each setting kept in one byte of this layout (none -> 0xFF).
    for (const CamSettingRow& row : camsetup::settingRows()) {
        const int at = camsetup::settingByteAt(row, layout);
        if (at < 0 || !row.value)
            continue;
        std::uint8_t& stored = rec[at];
        switch (row.kind) {
        // joinPir packs unit and value back into the one byte that splitPir reads.
        case CamSettingKind::Interval: stored = camsetup::joinPir({f.pirUnit, f.pirValue}); break;
        case CamSettingKind::Coordinates: break;  // below, with their edits
        default:
            stored = row.setting == CamSetting::Language ? camsetup::languageByte(layout, f.*row.value)
                                                         : camsetup::optionByte(f.*row.value);
            break;
        }
    }

    const std::size_t year = byteOf(CamSettingKind::Clock, layout);
    // Invalid or empty clock texts leave their bytes unchanged. The empty texts that
    // openingClockTexts gives for Off therefore keep the record's clock.
    storeYear(rec + year, f.clock[0]);
    for (std::size_t i = 1; i < 6; ++i)
        storeNumber(rec + year + 1 + i, f.clock[i]);

    // The lists after each mode byte.
    const std::size_t timer1 = byteOf(&CamSetupForm::timer1Mode, layout);
    const std::size_t timer2 = byteOf(&CamSetupForm::timer2Mode, layout);
    const std::size_t serial = byteOf(&CamSetupForm::serialMode, layout);
    const std::size_t lapse = byteOf(&CamSetupForm::lapseMode, layout);
    for (std::size_t i = 0; i < 4; ++i) {
        put(timer1 + 1 + i, f.timer1[i]);
        put(timer2 + 1 + i, f.timer2[i]);
    }
    for (std::size_t i = 0; i < 4; ++i)
        put(serial + 1 + i, f.serial[i]);
    for (std::size_t i = 0; i < 3; ++i)
        put(lapse + 1 + i, f.lapse[i]);

    if (layout == MENU_LAYOUT_68) {
        auto& m = camera.data68;
        // A position outside the zone range leaves the session's time zone as it was.
        if (f.extra1 >= 0 && f.extra1 < TIME_ZONE_COUNT)
            camera.timeZone = static_cast<std::uint8_t>(f.extra1);
        // Only the two mode bits are packed, so an unknown mode cannot spill into the zone.
        m.byClockZone = static_cast<std::uint8_t>((camsetup::optionByte(f.setClock) & 3) |
                                                  ((camera.timeZone & 0x1F) << 2) | 0x80);
        // M5 keeps the second extra list in the video sound byte and sets exposure to 2. Every
        // other group writes it to the exposure byte.
        switch (catalogue::modelGroupOf(model)) {
        case ModelGroup::M5:
            m.byVideoSound = camsetup::optionByte(f.extra2);
            m.byExposure = 2;
            break;
        default:  // M1: the exposure list; M6, W: the video sound list
            m.byExposure = camsetup::optionByte(f.extra2);
            break;
        }
    }
    if (const int coordinates = camsetup::settingByteAt(camsetup::settingRowOf(CamSettingKind::Coordinates), layout);
        coordinates >= 0) {
        const auto c = static_cast<std::size_t>(coordinates);
        put(c, f.lonDir);
        put(c + 4, f.latDir);
        for (std::size_t i = 0; i < 3; ++i) {
            storeNumber(rec + c + 1 + i, f.lon[i]);
            storeNumber(rec + c + 5 + i, f.lat[i]);
        }
    }

    // Logs the clock exactly as stored, after any texts were rejected.
    const int yearValue = rec[year] | (rec[year + 1] << 8);
    base::diagPage("Y:%d,M:%d,D:%d, h:%d, m:%d, s:%d\n", yearValue, rec[year + 2], rec[year + 3], rec[year + 4],
                rec[year + 5], rec[year + 6]);
}

std::array<std::string, 6> camsetup::clockTexts(const LocalClock& c)
{
    return {format("%04d", c.year),   format("%02d", c.month),  format("%02d", c.day),
            format("%02d", c.hour),   format("%02d", c.minute), format("%02d", c.second)};
}

std::array<std::string, 6> camsetup::openingClockTexts(int setClockMode, const LocalClock& now)
{
    // Off shows six empty clock texts.
    if (setClockMode == SET_CLOCK_OFF)
        return {};
    return camsetup::clockTexts(now);
}

std::array<std::string, 6> camsetup::defaultClockTexts(int setClockMode, const std::array<std::string, 6>& shown,
                                                       const LocalClock& now)
{
    // Input keeps what the edits show; Auto and Off take the PC time at now.
    return setClockMode == SET_CLOCK_INPUT ? shown : camsetup::clockTexts(now);
}

int camsetup::zoneAfterReading(std::uint16_t modelId, int shownPosition, const LocalClock& before,
                               const LocalClock& now)
{
    // The zone list follows a change of the PC's offset only if it still shows the zone of the old
    // offset. For example, if it showed the old offset's zone, it moves to the new one; any other
    // choice is kept.
    if (before.utcOffset == now.utcOffset)
        return shownPosition;
    const int was = camsetup::optionPosition(CamSetting::Extra1, modelId, setfile::timeZoneIndexOf(before.utcOffset));
    if (shownPosition != was)
        return shownPosition;
    return camsetup::optionPosition(CamSetting::Extra1, modelId, setfile::timeZoneIndexOf(now.utcOffset));
}

int camsetup::recordClockMode(const CameraSession& camera, std::uint16_t modelId)
{
    const int layout = layoutOf(modelId);
    const std::uint8_t mode = setfile::menuRecord(camera, layout)[byteOf(&CamSetupForm::setClock, layout)];
    // The 68-byte layout reads only the two low mode bits of the packed byte.
    return layout == MENU_LAYOUT_68 ? mode & 3 : mode;
}

void camsetup::setRecordClockMode(CameraSession& camera, std::uint16_t modelId, int position)
{
    const int layout = layoutOf(modelId);
    std::uint8_t& mode = setfile::menuRecord(camera, layout)[byteOf(&CamSetupForm::setClock, layout)];
    // Keeps the zone and flag bits and replaces only the two mode bits.
    if (layout == MENU_LAYOUT_68)
        mode = static_cast<std::uint8_t>((mode & ~3) | (camsetup::optionByte(position) & 3));
    else
        mode = camsetup::optionByte(position);
}

int camsetup::prepareRecord(CameraSession& camera, const std::string& folder, std::uint16_t model,
                            const LocalClock& now)
{
    const int layout = layoutOf(model);
    // Each model keeps its own edits for the session, also when another model of the same
    // layout was opened in between.
    const bool ownEdits = camsetup::takeRecord(camera, layout, model);
    // The flag is set before either return, so a kept record also carries its layout's flag.
    switch (layout) {
    case MENU_LAYOUT_44: camera.data44.uwFlag = MENU_FLAG_LAYOUT0; break;
    case MENU_LAYOUT_60: camera.data60.uwFlag = MENU_FLAG_LAYOUT1_GENERATE; break;
    default: camera.data68.uwFlag1 = MENU_FLAG_LAYOUT2; break;
    }
    // The record is kept as it is only when the model was loaded earlier in this session and
    // takeRecord reports the model's own edits. Otherwise it is read from the card, or set to
    // defaults.
    if (camsetup::isModelLoaded(camera, model) && ownEdits)
        return layout;
    // Marked as loaded before the card is read, so a failed read still counts as loaded and falls
    // back to defaults only this once.
    camsetup::markModelLoaded(camera, model);
    if (!camsetup::loadFromCard(camera, folder, model, now)) {
        setfile::setMenuDefaults(camera, layout, model);
        // Set Clock starts as Auto whether the record came from the card or from defaults. This
        // writes the whole byte, including in the 68-byte layout.
        setfile::menuRecord(camera, layout)[byteOf(&CamSetupForm::setClock, layout)] = SET_CLOCK_AUTO;
    }
    return layout;
}

bool camsetup::loadFromCard(CameraSession& camera, const std::string& folder, std::uint16_t model,
                            const LocalClock& now)
{
    const int layout = layoutOf(model);
    camsetup::takeRecord(camera, layout, model);
    if (!setfile::readMenuFile(camera, setfile::menuPathIn(folder), layout, now).ok)
        return false;
    camsetup::markModelLoaded(camera, model);
    std::uint8_t& videoLen = setfile::menuRecord(camera, layout)[byteOf(&CamSetupForm::videoLen, layout)];
    // The stored video length is passed through a per-model adjustment when read from the card.
    videoLen = camsetup::videoLenOnLoad(videoLen, model);
    setfile::menuRecord(camera, layout)[byteOf(&CamSetupForm::setClock, layout)] = SET_CLOCK_AUTO;
    return true;
}

void camsetup::applyDefaultButton(CameraSession& camera, std::uint16_t modelId,
                                  const std::array<std::string, 6>& clockTexts, int shownTimeZone)
{
    const int layout = layoutOf(modelId);
    setfile::setMenuDefaults(camera, layout, modelId);
    CamSetupForm form = camsetup::formFromRecord(camera, modelId);
    // Default keeps the clock texts the caller passes in, rather than the clock from the defaults.
    form.clock = clockTexts;
    if (layout == MENU_LAYOUT_68) {
        // byReset is 1 after Default and cleared again by applyGenerate.
        camera.data68.byReset = 1;
        // The time zone is no record setting: the list keeps what it shows.
        if (shownTimeZone >= 0 && shownTimeZone < TIME_ZONE_COUNT)
            form.extra1 = shownTimeZone;
    }
    camsetup::formToRecord(camera, modelId, form);
}

void camsetup::applyGenerate(CameraSession& camera, std::uint16_t modelId, const CamSetupForm& form)
{
    const int layout = layoutOf(modelId);
    // Generate sets the 60-byte layout's generate flag and, in the 68-byte layout, clears the
    // reset byte before writing the form.
    if (layout == MENU_LAYOUT_60)
        camera.data60.uwFlag = MENU_FLAG_LAYOUT1_GENERATE;
    else if (layout == MENU_LAYOUT_68)
        camera.data68.byReset = 0;
    camsetup::formToRecord(camera, modelId, form);
}

bool camsetup::sameSettings(const CamSetupForm& now, const CamSetupForm& before)
{
    // Clock texts count only when both forms are in Input mode. In the other modes they are the PC
    // time or empty, and would differ from one second to the next.
    if (now.setClock == SET_CLOCK_INPUT && before.setClock == SET_CLOCK_INPUT)
        return now == before;
    CamSetupForm a = now;
    CamSetupForm b = before;
    a.clock = {};
    b.clock = {};
    return a == b;
}
