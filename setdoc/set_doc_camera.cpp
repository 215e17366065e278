/*
 * Moves the camera section of a settings document onto the camera setup page's form, and back
 * again. overlayCamera reads the section through SetDocObject. It matches list values against the
 * model's English entries and checks times, the clock, the serial number and coordinates against
 * the same lists and range rules the page uses. A form field is written only when its value
 * passes; anything else becomes an issue and the field keeps what it had. exportCamera walks the
 * same rows and groups to rebuild the JSON. The form holds positions in the model's option lists
 * and the document holds those entries' texts, and both directions first derive the page's
 * enabling state from the form.
 */
#include "setdoc/set_doc_camera.h"

#include <cstdio>
#include <regex>

#include "camsetup/cam_setting_table.h"
#include "camsetup/cam_setup_enabling.h"
#include "camsetup/cam_setup_texts.h"
#include "camsetup/option_lists.h"
#include "fields/field_checks.h"

namespace {

namespace T = CamSetupText;

// The document's key for a row on a model's page.
std::string docKey(const CamSettingRow& row, std::uint16_t model) { return std::string(camsetup::settingDocName(row, model)); }

// The lists the document names by their labels, in the table's order.
bool isDocList(const CamSettingRow& row)
{
    // Only plain lists and the clock mode list go through the table loops; every other kind is
    // read or written by its own code further down.
    return row.kind == CamSettingKind::List || row.kind == CamSettingKind::ClockMode;
}

const CamSettingRow& rowOf(CamSettingKind kind) { return camsetup::settingRowOf(kind); }

std::string_view english(const S_UI_STRING_SET& s) { return s.text[UI_LANGUAGE_ENGLISH]; }

// The model's page shows the list and lets the user pick in it.
bool editable(const CamSettingRow& row, std::uint16_t model, const CamSetupEnabling& e)
{
    // A model with no entries for the list never edits it. A row with no listState member is
    // editable whenever the list has entries; otherwise the page's control for it must be both
    // shown and enabled.
    if (camsetup::optionList(row.setting, model).empty())
        return false;
    if (!row.listState)
        return true;
    // listState points to a member of CamSetupEnabling, so one rule serves every row.
    const CamControlState& c = e.*row.listState;
    return c.shown && c.enabled;
}

// Any position outside the list, such as -1, gives an empty text, which the export takes as "leave
// the key out".
std::string entryText(CamSetting setting, std::uint16_t model, int position)
{
    const auto list = camsetup::optionList(setting, model);
    if (position < 0 || position >= static_cast<int>(list.size()))
        return {};
    return std::string(english(list[static_cast<std::size_t>(position)]));
}

int entryPosition(CamSetting setting, std::uint16_t model, std::string_view text)
{
    // Matching is by findEntry: both sides trimmed, case ignored, first match wins, -1 when none
    // matches.
    const auto texts = setdoc::englishTexts(camsetup::optionList(setting, model));
    return setdoc::findEntry(text, texts);
}

std::string twoDigits(int v)
{
    char buf[8];
    // Pads to two digits: 6 becomes "06", 30 stays "30".
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// "06:00" (hour, minute) or "00:30:00" (hour, minute, second) into list positions, each checked
// against its list.
template <std::size_t N>
bool readTime(SetDocObject& o, std::string_view key, const CamSetting (&lists)[N], std::uint16_t model,
              std::array<int, N>& positions)
{
    // An absent key is no issue and leaves positions alone; Text itself reports a value that is
    // not text.
    const auto t = o.Text(key);
    if (!t)
        return false;
    static const std::regex hm(R"(\s*(\d{1,2}):(\d{1,2})\s*)");
    static const std::regex hms(R"(\s*(\d{1,2}):(\d{1,2}):(\d{1,2})\s*)");
    std::smatch m;
    // N picks the pattern: two parts for HH:MM, three for HH:MM:SS. Each part may have one or two
    // digits, and spaces may surround the whole.
    if (!std::regex_match(*t, m, N == 2 ? hm : hms)) {
        o.Report(key, o.Quoted(key, *t) + " is not a time (" + (N == 2 ? "HH:MM" : "HH:MM:SS") + ")");
        return false;
    }
    std::array<int, N> got{};
    for (std::size_t i = 0; i < N; ++i) {
        // std::stoi drops leading zeros, so "06:05" looks up the entries "6" and "5". A number the
        // list lacks, such as 24 for the hour list, gives -1.
        got[i] = entryPosition(lists[i], model, std::to_string(std::stoi(m[i + 1])));
        if (got[i] < 0) {
            o.Report(key, o.Quoted(key, *t) + " is out of range (hours 0 to 23, minutes and seconds 0 to 59)");
            return false;
        }
    }
    // Written only after every part passed, so "06:99" leaves the whole earlier time in place.
    positions = got;
    return true;
}

template <std::size_t N>
std::string timeText(const std::array<int, N>& positions, std::size_t first = 0)
{
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
        // A negative position gives an empty text, and the export then leaves the key out; {6, 0}
        // gives "06:00".
        if (positions[first + i] < 0)
            return {};
        out += (i ? ":" : "") + twoDigits(positions[first + i]);
    }
    return out;
}

// A mode list ("On"/"Off") and the positions it enables: {"mode": ..., "start": ..., "end": ...}.
void overlayTimer(SetDocObject section, const CamSettingRow& row, std::uint16_t model, int& mode,
                  std::array<int, 4>& times)
{
    // docParts holds the timer object's keys: mode, then start, then end.
    if (const auto m = section.Choice(row.docParts[0], camsetup::optionList(row.setting, model)))
        mode = *m;
    constexpr CamSetting kHm[2] = {CamSetting::Hour, CamSetting::Minute};
    std::array<int, 2> start{}, end{};
    // Start and end are taken independently: a bad end still lets a good start into times[0] and
    // times[1].
    if (readTime(section, row.docParts[1], kHm, model, start)) {
        times[0] = start[0];
        times[1] = start[1];
    }
    if (readTime(section, row.docParts[2], kHm, model, end)) {
        times[2] = end[0];
        times[3] = end[1];
    }
    // Reports every key of the timer object that none of the three reads touched.
    section.Finish();
}

void overlayClock(SetDocObject& camera, std::uint16_t model, CamSetupForm& form)
{
    const std::string kClock = docKey(rowOf(CamSettingKind::Clock), model);
    // Reading the key marks it known before the Set Clock check. So without SET_CLOCK_INPUT a
    // clock in the document is ignored, apart from Text's own check that it is text.
    const auto t = camera.Text(kClock);
    if (!t || form.setClock != SET_CLOCK_INPUT)
        return;
    // A year of one to four digits, month and day after hyphens, then a space or "T", then hours,
    // minutes and seconds of one or two digits each.
    static const std::regex form6(R"(\s*(\d{1,4})-(\d{1,2})-(\d{1,2})[ T](\d{1,2}):(\d{1,2}):(\d{1,2})\s*)");
    std::smatch m;
    if (!std::regex_match(*t, m, form6)) {
        camera.Report(kClock, camera.Quoted(kClock, *t) + " is not a date and time (YYYY-MM-DD HH:MM:SS)");
        return;
    }
    ClockTexts texts;
    for (std::size_t i = 0; i < 6; ++i)
        texts[i] = m[i + 1];
    // The rules the page runs when the user leaves each clock edit, in the page's order.
    ClockTexts checked = texts;
    bool corrected = false;
    // Each rule sees the texts left by the rules before it, as the page does when the user leaves
    // each edit in turn. A single correction rejects the whole clock and is reported with the
    // corrected texts.
    for (ClockEdit edit : {ClockEdit::Year, ClockEdit::Month, ClockEdit::Day, ClockEdit::Hour, ClockEdit::Minute,
                           ClockEdit::Second}) {
        const ClockCheckResult r = fields::clockEditLeft(checked, edit);
        corrected = corrected || r.corrected;
        checked = r.texts;
    }
    if (corrected) {
        camera.Report(kClock, "Input value error! The page corrects " + camera.Quoted(kClock, *t) + " to " + checked[0] + "-" +
                                  checked[1] + "-" + checked[2] + " " + checked[3] + ":" + checked[4] + ":" +
                                  checked[5] + " (years " + std::to_string(CLOCK_YEAR_MIN) + " to " +
                                  std::to_string(CLOCK_YEAR_MAX) + ")");
        return;
    }
    // form.clock takes the document's own texts, and only when no rule had to correct them.
    form.clock = texts;
}

std::string coordinateText(CamSetting dirList, std::uint16_t model, int dir, const CoordTexts& texts)
{
    // An invalid direction position leaves the whole coordinate empty, so the export omits it.
    // Otherwise the result reads like "E 116 23 29".
    const std::string d = entryText(dirList, model, dir);
    if (d.empty())
        return {};
    return d + " " + texts[0] + " " + texts[1] + " " + texts[2];
}

// The two timers: their rows and where the form keeps their start and end.
struct TimerForm {
    int CamSetupForm::*mode;
    std::array<int, 4> CamSetupForm::*times;
};
// Pointers to the form's members let one loop serve both timers, in the overlay and in the export
// alike.
constexpr TimerForm kTimers[2] = {{&CamSetupForm::timer1Mode, &CamSetupForm::timer1},
                                  {&CamSetupForm::timer2Mode, &CamSetupForm::timer2}};

}  // namespace

void setdoc::overlayCamera(SetDocObject camera, std::uint16_t model, CamSetupForm& form)
{
    // An absent camera section changes nothing and reports nothing.
    if (!camera.Present())
        return;
    // Computed once from the form as it stands on entry, so a list this overlay changes does not
    // alter which other lists count as editable in the same call.
    const CamSetupEnabling e = camsetup::enabling(model, form);
    for (const CamSettingRow& row : camsetup::settingRows()) {
        // A list row the model lacks is skipped without marking its key known, so a document that
        // uses it anyway gets Finish's unknown-key issue.
        if (!isDocList(row) || camsetup::optionList(row.setting, model).empty())
            continue;  // the key is unknown on this model
        const std::string key = docKey(row, model);
        if (!editable(row, model, e)) {
            // Raw marks the key known, so this report is its only issue.
            if (camera.Raw(key))
                camera.Report(key, "this camera model's page does not let the user change it");
            continue;
        }
        if (const auto p = camera.Choice(key, camsetup::optionList(row.setting, model)))
            form.*row.value = *p;
    }

    const std::string kInterval = docKey(rowOf(CamSettingKind::Interval), model);
    if (const auto t = camera.Text(kInterval)) {
        // A number, spaces, then a unit word: "45 Sec" gives "45" and "Sec".
        static const std::regex form2(R"(\s*(\d+)\s+(\S+)\s*)");
        std::smatch m;
        const auto units = setdoc::englishTexts(camsetup::optionList(CamSetting::PirUnit, model));
        const int unit = std::regex_match(*t, m, form2) ? setdoc::findEntry(m[2].str(), units) : -1;
        // The unit is matched first because it picks which value list applies. The number goes
        // through std::stoll (first nine digits only) and back to text, so "05 Min" is looked up
        // as "5". Failing either lookup gives -1.
        const int value = unit < 0 ? -1 : entryPosition(camsetup::pirValueList(unit), model, std::to_string(std::stoll(m[1].str().substr(0, 9))));
        if (value < 0) {
            camera.Report(kInterval, camera.Quoted(kInterval, *t) + " is not an interval of the list (\"0 Sec\" to \"59 Sec\", \"1 Min\" to \"60 Min\")");
        } else {
            // Unit and value are stored together, and only when both are valid.
            form.pirUnit = unit;
            form.pirValue = value;
        }
    }

    for (const TimerForm& t : kTimers) {
        // The timer's row is found from the form member its mode lives in; Object marks the
        // timer's key known in the camera object.
        const CamSettingRow& row = *camsetup::settingRowOf(t.mode);
        overlayTimer(camera.Object(docKey(row, model)), row, model, form.*t.mode, form.*t.times);
    }

    {
        const CamSettingRow& row = rowOf(CamSettingKind::SerialNumber);
        const std::string_view kMode = row.docParts[0], kValue = row.docParts[1];
        SetDocObject serial = camera.Object(docKey(row, model));
        if (const auto m = serial.Choice(kMode, camsetup::optionList(row.setting, model)))
            form.*row.value = *m;
        if (const auto v = serial.Text(kValue)) {
            std::array<int, 4> chars{};
            // Each character is looked up ignoring case and must then equal the entry's first
            // character exactly, so "a" finds "A" but fails. The && stops before the compare when
            // no entry matched.
            bool ok = v->size() == 4;
            for (std::size_t i = 0; ok && i < 4; ++i) {
                chars[i] = entryPosition(CamSetting::SerialChar, model, v->substr(i, 1));
                ok = chars[i] >= 0 && (*v)[i] == entryText(CamSetting::SerialChar, model, chars[i])[0];
            }
            if (ok)
                form.serial = chars;
            else
                serial.Report(kValue, serial.Quoted(kValue, *v) + " is not four characters 0-9 or A-Z");
        }
        // Reports keys of the serial object other than its mode and value.
        serial.Finish();
    }

    {
        const CamSettingRow& row = rowOf(CamSettingKind::TimeLapse);
        SetDocObject lapse = camera.Object(docKey(row, model));
        if (const auto m = lapse.Choice(row.docParts[0], camsetup::optionList(row.setting, model)))
            form.*row.value = *m;
        constexpr CamSetting kHms[3] = {CamSetting::Hour, CamSetting::Minute, CamSetting::Second};
        std::array<int, 3> lapseTime{};
        // Three parts, HH:MM:SS, each checked against the Hour, Minute and Second lists;
        // form.lapse changes only when all three pass.
        if (readTime(lapse, row.docParts[1], kHms, model, lapseTime))
            form.lapse = lapseTime;
        lapse.Finish();
    }

    overlayClock(camera, model, form);

    const CamSettingRow& coordinates = rowOf(CamSettingKind::Coordinates);
    const std::string kCoordinate = docKey(coordinates, model);
    // Coordinates are read only where the page shows and enables them. Elsewhere a present key is
    // an issue, and Raw keeps Finish from reporting it a second time.
    if (e.coordinates.shown && e.coordinates.enabled) {
        SetDocObject coord = camera.Object(kCoordinate);
        // docParts[0] is longitude and docParts[1] latitude; the bool selects latitude's ranges
        // and digit limits.
        setdoc::readCoordinate(coord, coordinates.docParts[0], false, camsetup::optionList(CamSetting::LonDir, model), form.lonDir, form.lon);
        setdoc::readCoordinate(coord, coordinates.docParts[1], true, camsetup::optionList(CamSetting::LatDir, model), form.latDir, form.lat);
        coord.Finish();
    } else if (camera.Raw(kCoordinate)) {
        camera.Report(kCoordinate, "this camera model has no coordinates");
    }
    // Runs last, after every key above has been read or marked, so only keys no step asked for are
    // reported.
    camera.Finish();
}

SetDocJson setdoc::exportCamera(std::uint16_t model, const CamSetupForm& form)
{
    SetDocJson out = SetDocJson::object();
    const CamSetupEnabling e = camsetup::enabling(model, form);
    for (const CamSettingRow& row : camsetup::settingRows()) {
        // Only lists the user could change on the page are written, matching what the overlay
        // accepts.
        if (!isDocList(row) || !editable(row, model, e))
            continue;
        const std::string text = entryText(row.setting, model, form.*row.value);
        if (!text.empty())
            out[docKey(row, model)] = text;
    }
    {
        const std::string unit = entryText(CamSetting::PirUnit, model, form.pirUnit);
        // The value list depends on the unit; the joined text, such as "45 Sec", has the shape the
        // overlay parses.
        const std::string value = entryText(camsetup::pirValueList(form.pirUnit), model, form.pirValue);
        if (!unit.empty() && !value.empty())
            out[docKey(rowOf(CamSettingKind::Interval), model)] = value + " " + unit;
    }
    // The clock appears only with Set Clock Input, as its six texts joined into year-month-day
    // hour:minute:second.
    if (form.setClock == SET_CLOCK_INPUT)
        out[docKey(rowOf(CamSettingKind::Clock), model)] = form.clock[0] + "-" + form.clock[1] + "-" + form.clock[2] +
                                                          " " + form.clock[3] + ":" + form.clock[4] + ":" + form.clock[5];
    // Each timer object is written even when empty, and each of its parts is left out when its
    // positions are invalid.
    for (const TimerForm& t : kTimers) {
        const CamSettingRow& row = *camsetup::settingRowOf(t.mode);
        const std::array<int, 4>& times = form.*t.times;
        SetDocJson j = SetDocJson::object();
        if (const std::string m = entryText(row.setting, model, form.*t.mode); !m.empty())
            j[row.docParts[0]] = m;
        const std::array<int, 2> start{times[0], times[1]}, end{times[2], times[3]};
        if (const std::string s = timeText(start); !s.empty())
            j[row.docParts[1]] = s;
        if (const std::string s = timeText(end); !s.empty())
            j[row.docParts[2]] = s;
        out[docKey(row, model)] = j;
    }
    {
        const CamSettingRow& row = rowOf(CamSettingKind::SerialNumber);
        SetDocJson j = SetDocJson::object();
        if (const std::string m = entryText(row.setting, model, form.serialMode); !m.empty())
            j[row.docParts[0]] = m;
        std::string value;
        for (int c : form.serial)
            value += entryText(CamSetting::SerialChar, model, c);
        // An invalid position adds no character, so fewer than four means the value is left out.
        if (value.size() == 4)
            j[row.docParts[1]] = value;
        out[docKey(row, model)] = j;
    }
    {
        const CamSettingRow& row = rowOf(CamSettingKind::TimeLapse);
        SetDocJson j = SetDocJson::object();
        if (const std::string m = entryText(row.setting, model, form.lapseMode); !m.empty())
            j[row.docParts[0]] = m;
        if (const std::string s = timeText(form.lapse); !s.empty())
            j[row.docParts[1]] = s;
        out[docKey(row, model)] = j;
    }
    // Same condition as the overlay, so a model without coordinates gets no coordinates key.
    if (e.coordinates.shown && e.coordinates.enabled) {
        const CamSettingRow& row = rowOf(CamSettingKind::Coordinates);
        SetDocJson j = SetDocJson::object();
        if (const std::string s = coordinateText(CamSetting::LonDir, model, form.lonDir, form.lon); !s.empty())
            j[row.docParts[0]] = s;
        if (const std::string s = coordinateText(CamSetting::LatDir, model, form.latDir, form.lat); !s.empty())
            j[row.docParts[1]] = s;
        out[docKey(row, model)] = j;
    }
    return out;
}
