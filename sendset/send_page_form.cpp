/*
 * Makes the send record ready when the send settings page opens and works out which controls the
 * page enables for the record's channel and the model. It also reads coordinates from the page's
 * texts and stores the page's values into the saved copy on Previous Page. enabling expects the
 * record as prepareRecord normalised it. saveToCopy writes only send.saved, apart from the remote
 * switch, which it copies into send.record as well. sameValues compares two readings of the page
 * field by field.
 */
#include "sendset/send_page_form.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/diag.h"
#include "catalogue/cam_model.h"
#include "sendset/remote_interval.h"
#include "sendset/send_page_texts.h"
#include "setfile/send_set.h"
#include "wireless/wireless_page_state.h"

namespace {

// The daily send hour a record may hold; anything above is taken as midnight.
constexpr std::uint8_t kLastDailyHour = 23;
// Intervals above this are taken as Remote Off (REMOTE_INTERVAL_OFF, 25).
constexpr std::uint8_t kLongestRemoteInterval = 24;

bool remoteOn(const S_SEND_SET& r)
{
    // Remote control counts as on only with a channel chosen and an interval of 0 .. 24. For
    // example, interval 25 is off even with the e-mail channel.
    return r.bySendBy != SEND_BY_OFF && r.byRemoteInterval <= kLongestRemoteInterval;
}

// The leading digits of a text, at most maxDigits of them, as a byte (255 at most).
std::uint8_t readNumber(const std::string& text, std::size_t maxDigits)
{
    unsigned value = 0;
    // Reads at most maxDigits characters and stops at the first non-digit, so an empty text gives
    // 0. For example, "7x5" with 2 digits gives 7, and "123" with 2 digits gives 12.
    for (std::size_t i = 0; i < text.size() && i < maxDigits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            break;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    // Only a three-digit read can pass 255: "999" gives 255.
    return static_cast<std::uint8_t>(std::min(value, 255u));
}

}  // namespace

void sendset::prepareRecord(SendSession& send, PageMemory& pages)
{
    // The first opening keeps what the wireless page put in the record and clears the flag. Later
    // openings drop any unsaved record edits by starting again from the saved copy.
    if (pages.sendFirstOpening)
        pages.sendFirstOpening = false;
    else
        send.record = send.saved;

    S_SEND_SET& s = send.record;
    base::diagPage(":: byDailySendTime = %d, bySendMode = %d\n", s.byDailySendTime, s.bySendMode);
    if (s.byDailySendTime > kLastDailyHour)
        s.byDailySendTime = 0;
    // Daily Send (1) becomes Send Immediately (0), because the page fixes the send mode.
    if (s.bySendMode == 1)
        s.bySendMode = 0;
    // The switch is recomputed so that it always agrees with the channel and the interval.
    s.byRemoteSwitch = remoteOn(s) ? 1 : 0;
}

S_SEND_PAGE_ENABLING sendset::enabling(const S_SEND_SET& record, std::uint16_t modelId, bool wifi, int ftpEditUse)
{
    S_SEND_PAGE_ENABLING e;
    const std::uint8_t by = record.bySendBy;
    e.emails = by == SEND_BY_EMAIL;
    // The image size needs a channel and is never offered on the WiFi model.
    e.imageSize = by != SEND_BY_OFF && !wifi;

    const bool ftpOrCloud = by == SEND_BY_FTP || by == SEND_BY_CLOUD;
    // Coordinates are editable only on the FTP or cloud channel, and only while the wireless
    // page's FTP group uses its cloud labelling.
    const bool coordinates = ftpOrCloud && ftpEditUse == FTP_EDIT_USE_CLOUD;
    e.coordinateInputs = {coordinates, coordinates};
    // On such models only `shown` is cleared; `enabled` keeps the value computed above.
    if (catalogue::hidesCoordinates(modelId))
        e.coordinateInputs.shown = false;
    // The WiFi model both hides and disables the inputs, overriding the steps above.
    if (wifi)
        e.coordinateInputs = {false, false};
    e.coordinateBlock = !catalogue::hidesCoordinates(modelId) && !wifi;

    e.remoteList = by != SEND_BY_OFF && !wifi;
    e.remoteLabels = !wifi;
    e.remoteOn = remoteOn(record);
    // When remote control is off the list shows position 0 (Remote Off), whatever interval the
    // record holds.
    e.remoteListPosition = e.remoteOn ? sendset::remoteIntervalToListIndex(record.byRemoteInterval, modelId) : 0;
    return e;
}

S_REMOTE_FIELDS sendset::remoteFields(bool on, int noRemoteCmd22)
{
    // A ticked box (noRemoteCmd22 != 0) leaves the remote e-mail disabled even while remote
    // control is on.
    return {on, on, on && noRemoteCmd22 == 0};
}

std::vector<const S_UI_STRING_SET*> sendset::remoteIntervalEntries(std::uint16_t modelId)
{
    std::vector<const S_UI_STRING_SET*> entries;
    // Index 1 is "0 Hours". Skipping it on models without that entry keeps each entry's position
    // equal to the one remoteIntervalFromListIndex expects.
    for (std::size_t i = 0; i < std::size(SendPageText::kRemoteIntervals); ++i)
        if (i != 1 || catalogue::hasRemoteZeroHours(modelId))
            entries.push_back(&SendPageText::kRemoteIntervals[i]);
    return entries;
}

S_COORDINATE sendset::coordinateFromTexts(int directionPosition, const CoordTexts& texts, bool latitude)
{
    S_COORDINATE c{};
    // Any position other than 1, including -1 for a list with no selection, gives direction 0.
    c.byDir = directionPosition == 1 ? 1 : 0;
    // A latitude degree text "123" reads as 12, while a longitude degree text "123" reads as 123.
    c.byDeg = readNumber(texts[0], latitude ? 2 : 3);
    c.byMin = readNumber(texts[1], 2);
    c.bySec = readNumber(texts[2], 2);
    return c;
}

CoordTexts sendset::coordinateTexts(const S_COORDINATE& c)
{
    return {std::to_string(c.byDeg), std::to_string(c.byMin), std::to_string(c.bySec)};
}

S_FIELD_TEXT_FAILURE sendset::saveToCopy(SendSession& send, const S_SEND_PAGE_VALUES& values)
{
    S_SEND_SET& saved = send.saved;
    S_FIELD_TEXT_FAILURE failure;
    for (int i = 0; i < 4; ++i) {
        // storeText reports a refused text through failure and leaves the field's earlier content
        // in place.
        fields::storeText(saved.szRecp[i], values.recipients[i], SendFieldName::kRecipients[i], failure);
        // The length is taken from what the field holds after storing. A refused text therefore
        // keeps the length of its earlier content.
        saved.uwRecpLen[i] =
            static_cast<std::uint16_t>(setfile::fieldBytes(saved.szRecp[i], sizeof saved.szRecp[i]).size());
    }
    saved.sLongitude = values.longitude;
    saved.sLatitude = values.latitude;
    // An image size above 1 is stored as 0 (Full Image).
    saved.bySendImgSize = values.imageSize > 1 ? 0 : values.imageSize;
    // Always 0, because the page disables the maximum-number field.
    saved.uwMaxSendImgNum = 0;
    saved.bySendMode = 0;  // the send mode list stays on "Send Immediately"
    // The daily send hour comes from the record, since the page hides its list.
    saved.byDailySendTime = send.record.byDailySendTime;
    // An interval above 24 is stored as Remote Off.
    saved.byRemoteInterval = values.remoteInterval > kLongestRemoteInterval ? REMOTE_INTERVAL_OFF : values.remoteInterval;
    // The channel is read from send.record, because this page does not edit it.
    const bool on = saved.byRemoteInterval != REMOTE_INTERVAL_OFF && send.record.bySendBy != SEND_BY_OFF;
    saved.byRemoteSwitch = on ? 1 : 0;
    send.record.byRemoteSwitch = saved.byRemoteSwitch;
    fields::storeText(saved.szRemotePhoneNum, values.remotePhone, SendFieldName::kRemotePhone, failure);
    fields::storeText(saved.szRemoteEmail, values.remoteEmail, SendFieldName::kRemoteEmail, failure);
    return failure;
}

void sendset::remoteEmailLeft(S_SEND_SET& record, const std::string& text)
{
    S_FIELD_TEXT_FAILURE ignored;
    // The failure is dropped here. Generate stores the same field again and reports it there.
    fields::storeText(record.szRemoteEmail, text, SendFieldName::kRemoteEmail, ignored);
    base::diagPage("# EN_KILLFOCUS, szRemoteEmail:%s\n", setfile::recordText(record.szRemoteEmail).c_str());
}

bool sendset::sameValues(const S_SEND_PAGE_VALUES& a, const S_SEND_PAGE_VALUES& b)
{
    const auto same = [](const S_COORDINATE& x, const S_COORDINATE& y) {
        return x.byDir == y.byDir && x.byDeg == y.byDeg && x.byMin == y.byMin && x.bySec == y.bySec;
    };
    // The four recipient texts are compared as whole strings, in order.
    return std::equal(std::begin(a.recipients), std::end(a.recipients), std::begin(b.recipients)) &&
           same(a.longitude, b.longitude) && same(a.latitude, b.latitude) && a.imageSize == b.imageSize &&
           a.remoteInterval == b.remoteInterval && a.remotePhone == b.remotePhone && a.remoteEmail == b.remoteEmail &&
           a.sendOptionPosition == b.sendOptionPosition;
}
