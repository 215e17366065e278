/*
 * Turns the document's send section into checked values and lays them over a card's send record
 * the way the wireless parameter page and the send settings page would. readSend reads and checks
 * each value against the page fields' limits and the chosen channel, reporting errors and ignored
 * sections. pageState gives the text that names why controls are disabled. sendFields and
 * sendValues then merge the document into what the pages show, warning where a disabled control
 * would keep another value. nextPagePath and generatePath point the pages' check failures at
 * document paths, and exportSend writes a send record back as a document.
 */
#include "setdoc/set_doc_send.h"

#include <iterator>

#include "catalogue/cam_model.h"
#include "sendset/remote_interval.h"
#include "sendset/send_page_form.h"
#include "sendset/send_page_texts.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "wireless/operator_presets.h"
#include "wireless/send_options.h"
#include "fields/email_address.h"
#include "fields/field_checks.h"
#include "wireless/wireless_page_fields.h"
#include "wireless/wireless_page_state.h"

namespace {

using C = WirelessControl;

// The wireless page's text fields by their names in the document (the control table's): a
// field of the FTP group has a second name in the cloud section, a network field another one or
// none on a WiFi model.
template <typename Visit>
void forEachDocField(bool wifi, Visit visit)
{
    // Only text rows are visited, and each up to twice: once under its plain name and once under
    // its cloud name. fieldDocName gives null where the row has no such name on this model, so a
    // row with neither name is never visited.
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
        if (!row.text)
            continue;
        for (const bool cloud : {false, true})
            if (const S_WIRELESS_DOC_NAME* doc = wireless::fieldDocName(row, wifi, cloud))
                visit(row, *doc, cloud);
    }
}

// A selector's key in its object of the document.
const char* docKey(C control) { return wireless::controlRow(control).face.doc.key; }

// The path of a field in the document for the model (cloud: its cloud account name).
std::string fieldPath(C control, bool wifi, bool cloud = false)
{
    // Falls back to the whole send section when the field has no name on this model, such as a
    // network field on a WiFi model.
    const S_WIRELESS_DOC_NAME* doc = wireless::fieldDocName(wireless::controlRow(control), wifi, cloud);
    return doc ? wireless::fieldDocPath(*doc) : "/send";
}

// Reasons are written in English, so the English entry of the string set is used.
std::string english(const S_UI_STRING_SET& s) { return std::string(s.text[UI_LANGUAGE_ENGLISH]); }

namespace K = SetDocSendName;

// Counts UTF-8 characters by counting every byte that is not a continuation byte (top bits 10).
// For example "é" is C3 A9; A9 & C0 is 0x80, so only C3 counts and the result is 1.
std::size_t characters(std::string_view utf8)
{
    std::size_t n = 0;
    for (char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The send options entries, the cloud one by its English text.
std::vector<std::string_view> channelTexts(bool wifi) { return setdoc::englishTexts(wireless::sendOptionEntries(wifi)); }

// The list is in country index order, so a position found in it is the country index itself.
std::vector<std::string_view> countryTexts()
{
    std::vector<std::string_view> t;
    for (int c = 0; c < OPERATOR_COUNTRY_COUNT; ++c)
        t.push_back(wireless::countryName(UI_LANGUAGE_ENGLISH, c));
    return t;
}

// A country named as the list named it before its English names (a document of that time says
// "Deutschland"); nothing for any other text, which the list's names then answer.
std::optional<int> formerCountry(SetDocObject& op)
{
    // Only a string value can name a former country; any other value is left to the Choice over
    // the current names.
    const SetDocJson* given = op.Raw(docKey(WirelessControl::Country));
    if (!given || !given->is_string())
        return std::nullopt;
    // Only some countries have a former name, so two parallel lists are built. If only countries 3
    // and 7 had one, a match at position 1 would give country 7 through index.
    std::vector<std::string_view> former;
    std::vector<int> index;
    for (int c = 0; c < OPERATOR_COUNTRY_COUNT; ++c)
        if (!wireless::countryFormerName(c).empty()) {
            former.push_back(wireless::countryFormerName(c));
            index.push_back(c);
        }
    const int i = setdoc::findEntry(given->get<std::string>(), former);
    return i < 0 ? std::nullopt : std::optional<int>(index[static_cast<std::size_t>(i)]);
}

// A position in this list is the send page's list position, not an interval; sendValues turns it
// back through remoteIntervalFromListIndex.
std::vector<std::string_view> remoteIntervalTexts(std::uint16_t model)
{
    std::vector<std::string_view> t;
    for (const S_UI_STRING_SET* e : sendset::remoteIntervalEntries(model))
        t.push_back(e->text[UI_LANGUAGE_ENGLISH]);
    return t;
}

// One text field: the value, then the page field's limits (characters, digits only).
void readField(SetDocObject& o, const S_WIRELESS_CONTROL_ROW& row, const S_WIRELESS_DOC_NAME& name, bool cloud,
               bool wifi, S_SET_DOC_SEND& doc)
{
    // The FTP group's fields are shared by FTP and cloud. The use picks which record member, limit
    // and label fieldShown returns for this name.
    const int use = cloud ? FTP_EDIT_USE_CLOUD : FTP_EDIT_USE_FTP;
    const S_WIRELESS_FIELD_SHOWN shown = wireless::fieldShown(row, wifi, use);
    std::optional<std::string> text;
    // A port is read as a number of at most 99999999 and turned back into text, so the length and
    // digit checks below apply to it as to any text.
    if (shown.record.port) {
        if (const auto n = o.Number(name.key, 99999999))
            text = std::to_string(*n);
    } else {
        text = o.Text(name.key);
    }
    // When the key gives no value, nothing is recorded and the record's own value stays.
    if (!text)
        return;
    // A value over the page field's limit is reported and dropped, not cut short.
    if (characters(*text) > static_cast<std::size_t>(shown.limit)) {
        o.Report(name.key, "the page's field \"" + english(*shown.name) + "\" takes at most " +
                               std::to_string(shown.limit) + " characters");
        return;
    }
    if (wireless::fieldDigitsOnly(row, use) && text->find_first_not_of(FIELD_CHARS_DIGITS) != std::string::npos) {
        o.Report(name.key, "the page's field \"" + english(*shown.name) + "\" takes digits only");
        return;
    }
    // The control id and the document path are kept with the text, so that later warnings about a
    // disabled control point at this key.
    doc.fields.push_back({row.id, *text, o.PathOf(name.key)});
}

// Only names whose section matches are read from o, so each object reads just its own keys.
void readSection(SetDocObject& o, std::string_view section, bool wifi, S_SET_DOC_SEND& doc)
{
    forEachDocField(wifi, [&](const S_WIRELESS_CONTROL_ROW& row, const S_WIRELESS_DOC_NAME& name, bool cloud) {
        if (section == name.section)
            readField(o, row, name, cloud, wifi, doc);
    });
}

// Both the character set and the length in bytes are checked. A bad value is reported and gives no
// value, so the record's number stays.
std::optional<std::string> readPhone(SetDocObject& o, const char* key, std::size_t limit)
{
    auto t = o.Text(key);
    if (!t)
        return t;
    if (t->find_first_not_of(FIELD_CHARS_PHONE) != std::string::npos || t->size() > limit) {
        o.Report(key, "a phone number of at most " + std::to_string(limit) + " digits or \"+\"");
        return std::nullopt;
    }
    return t;
}

// Only the length is checked here; the address's form is left to the Generate checks.
std::optional<std::string> readEmail(SetDocObject& o, const char* key, std::size_t limit)
{
    auto t = o.Text(key);
    if (t && characters(*t) > limit) {
        o.Report(key, "the page's field takes at most " + std::to_string(limit) + " characters");
        return std::nullopt;
    }
    return t;
}

}  // namespace

// An absent send section gives a result with every value unset, so the card's or the defaults'
// record stays as it is.
S_SET_DOC_SEND setdoc::readSend(SetDocObject send, std::uint16_t model, std::uint8_t recordSendBy)
{
    S_SET_DOC_SEND doc;
    if (!send.Present())
        return doc;
    const bool wifi = catalogue::isWifi(model);
    const auto channels = channelTexts(wifi);
    doc.channel = send.Choice(docKey(C::SendOptions), std::span<const std::string_view>(channels));
    // The effective channel is the document's choice when it names one, else the record's. This
    // decides which sections are read below.
    const std::uint8_t sendBy = doc.channel ? wireless::sendByFromComboIndex(*doc.channel, wifi) : recordSendBy;
    // The name comes from the effective channel, so messages name the channel the pages would show
    // even when the document sets none.
    const std::string channelName(channels[static_cast<std::size_t>(wireless::sendByToComboIndex(sendBy, wifi))]);
    // A section of fields the channel keeps disabled (or labelled for another channel).
    const auto ignoredSection = [&](SetDocObject& o, const char* key) {
        // A disabled section is a warning, not an error: its values are not read, and the rest of
        // the document still applies.
        send.Issues().push_back({send.PathOf(key), "ignored: the pages keep these fields disabled with channel " + channelName, true});
        o.KnowAll();
    };

    if (wifi) {
        // A present operator section on a WiFi model, or a wifi section on another model, is
        // reported rather than read.
        if (send.Raw("operator"))
            send.Report("operator", "a WiFi model has no operator settings; use \"wifi\"");
        SetDocObject w = send.Object("wifi");
        readSection(w, "/wifi", wifi, doc);
        w.Finish();
    } else {
        if (send.Raw("wifi"))
            send.Report("wifi", "only a WiFi model has WiFi settings");
        SetDocObject op = send.Object("operator");
        if (op.Present()) {
            // With "manual" the operator kind is Manual even when country or operator are also
            // given; that clash is reported on "manual".
            if (op.Has("manual")) {
                doc.operatorKind = S_SET_DOC_SEND::Operator::Manual;
                SetDocObject manual = op.Object("manual");
                readSection(manual, "/operator/manual", wifi, doc);
                SetDocObject mms = manual.Object("mms");
                readSection(mms, "/operator/manual/mms", wifi, doc);
                mms.Finish();
                manual.Finish();
                if (op.Has(docKey(C::Country)) || op.Has(docKey(C::Operator)))
                    op.Report("manual", "either \"manual\" or \"country\" and \"operator\", not both");
            } else {
                // The former name is tried first, so an older document's country name still
                // resolves before the English list answers.
                const auto countries = countryTexts();
                std::optional<int> c = formerCountry(op);
                if (!c)
                    c = op.Choice(docKey(C::Country), std::span<const std::string_view>(countries));
                std::optional<int> o;
                if (c) {
                    const auto names = wireless::operatorNames(UI_LANGUAGE_ENGLISH, *c);
                    o = op.Choice(docKey(C::Operator), names);
                    // A country without an operator key takes the country's first operator. An
                    // operator that is given but not in the list leaves o empty, so no preset is
                    // set.
                    if (!op.Has(docKey(C::Operator)))
                        o = 0;
                } else {
                    // Without a country there is no list to check the operator against, so the key
                    // is only marked known; a missing country is reported as required.
                    op.Known(docKey(C::Operator));
                    if (!op.Has(docKey(C::Country)))
                        op.Report(docKey(C::Country), "required (or \"manual\")");
                }
                // The preset is set only when both the country and the operator resolved;
                // otherwise operatorKind keeps its default.
                if (c && o) {
                    doc.operatorKind = S_SET_DOC_SEND::Operator::Preset;
                    doc.country = *c;
                    doc.op = *o;
                }
            }
            op.Finish();
        }
    }

    SetDocObject sender = send.Object("sender");
    readSection(sender, "/sender", wifi, doc);
    sender.Finish();

    SetDocObject ftp = send.Object("ftp");
    // The ftp section is read only with the FTP channel. Present under another channel, it is
    // ignored with a warning.
    if (ftp.Present() && sendBy != SEND_BY_FTP)
        ignoredSection(ftp, "ftp");
    else {
        // The directory type is read together with the FTP fields, only with the FTP channel.
        doc.ftpDirType = ftp.Choice(docKey(C::FtpDirType), kFtpDirTypeEntries);
        readSection(ftp, "/ftp", wifi, doc);
    }
    ftp.Finish();
    SetDocObject cloud = send.Object("cloud");
    // The cloud section follows the same rule as ftp, but with the cloud channel.
    if (cloud.Present() && sendBy != SEND_BY_CLOUD)
        ignoredSection(cloud, "cloud");
    else
        readSection(cloud, "/cloud", wifi, doc);
    cloud.Finish();

    SetDocObject recipients = send.Object("recipients");
    // The first two recipients are phone numbers and the last two e-mail addresses, each with its
    // own limit from SendFieldLimit.
    doc.recipients[0] = readPhone(recipients, K::kRecipients[0].key, SendFieldLimit::kPhone);
    doc.recipients[1] = readPhone(recipients, K::kRecipients[1].key, SendFieldLimit::kPhone);
    doc.recipients[2] = readEmail(recipients, K::kRecipients[2].key, SendFieldLimit::kEmail);
    doc.recipients[3] = readEmail(recipients, K::kRecipients[3].key, SendFieldLimit::kEmail);
    recipients.Finish();

    // A WiFi model's send page has no image size, remote control or coordinates, so any of them is
    // an error.
    if (wifi) {
        for (const char* key : {K::kImageSize.key, "remote", K::kCoordinate.key})
            if (send.Raw(key))
                send.Report(key, "the send settings page of a WiFi model does not offer it");
    } else {
        if (const auto size = send.Choice(K::kImageSize.key, SendPageText::kImageSizes))
            doc.imageSize = static_cast<std::uint8_t>(*size);
        SetDocObject remote = send.Object("remote");
        const auto intervals = remoteIntervalTexts(model);
        doc.remoteIntervalPosition = remote.Choice(K::kRemoteInterval.key, std::span<const std::string_view>(intervals));
        doc.remotePhone = readPhone(remote, K::kRemotePhone.key, SendFieldLimit::kRemotePhone);
        doc.remoteEmail = readEmail(remote, K::kRemoteEmail.key, SendFieldLimit::kRemoteEmail);
        remote.Finish();

        SetDocObject coord = send.Object(K::kCoordinate.key);
        // On a model that hides coordinates, the section is an error reported on the send object;
        // under a channel other than cloud it is only ignored.
        if (coord.Present() && catalogue::hidesCoordinates(model)) {
            send.Report(K::kCoordinate.key, "this camera model's send settings page has no coordinates");
        } else if (coord.Present() && sendBy != SEND_BY_CLOUD) {
            ignoredSection(coord, K::kCoordinate.key);
        } else {
            // Each pair holds the direction index and the three coordinate texts; a coordinate is
            // set only when readCoordinate accepts it.
            std::pair<int, CoordTexts> lon{0, {}}, lat{0, {}};
            if (setdoc::readCoordinate(coord, "longitude", false, SendPageText::kLongitudeDirections, lon.first, lon.second))
                doc.longitude = lon;
            if (setdoc::readCoordinate(coord, "latitude", true, SendPageText::kLatitudeDirections, lat.first, lat.second))
                doc.latitude = lat;
        }
        coord.Finish();
    }
    // The tick is read on every model; sendValues decides whether the page would take it.
    doc.noRemoteCmd22 = send.Flag(K::kNoRemoteCmd22.key);
    send.Finish();
    return doc;
}

// Only "/" is put before the key, so name.section is either empty or starts with "/". For example,
// section "/x" and key "y" give "/send/x/y".
std::string setdoc::sendPath(const S_SET_DOC_SEND_NAME& name)
{
    return std::string("/send") + name.section + "/" + name.key;
}

// The fixed-size record field goes through the phone field's filter, as the page shows it: a
// stored character outside the phone set does not appear.
std::string setdoc::shownPhone(const char* field, std::size_t size)
{
    return fields::filterText(setfile::fieldToUtf8(field, size), FIELD_CHARS_PHONE).text;
}

// Describes the page state in English for the ignored warnings, for example "channel …, manual
// input, remote control off". WiFi models and the off channel stop after the channel.
std::string setdoc::pageState(const S_SEND_SET& s, bool wifi, int noRemoteCmd22)
{
    const auto channels = channelTexts(wifi);
    std::string state = "channel " + std::string(channels[static_cast<std::size_t>(wireless::sendByToComboIndex(s.bySendBy, wifi))]);
    if (wifi || s.bySendBy == SEND_BY_OFF)
        return state;
    // A country index at or above OPERATOR_COUNTRY_OTHERS is manual input.
    state += s.byOperatorCountry >= OPERATOR_COUNTRY_OTHERS ? ", manual input" : ", an operator preset";
    if (s.byRemoteSwitch != 1)
        return state + ", remote control off";
    state += ", remote control on";
    if (noRemoteCmd22 == 1)
        state += ", \"" + english(SendPageText::kNoRemoteCmd22) + "\" ticked";
    return state;
}

namespace {

// Every value dropped for a disabled control is a warning (true), naming the page state that
// disables it.
void ignored(SetDocIssues& issues, const std::string& path, const std::string& state)
{
    issues.push_back({path, "ignored: the pages keep this field disabled with " + state, true});
}

}  // namespace

// Every text field is first filled from the record as the page shows it for ftpEditUse. The
// document's fields are then laid over it: taken where enabled, and warned about where disabled
// and different.
S_WIRELESS_PAGE_FIELDS setdoc::sendFields(const S_SEND_SET& record, const S_SET_DOC_SEND& doc, bool wifi,
                                          int ftpEditUse, const S_WIRELESS_PAGE_ENABLING& enabling,
                                          const std::string& state, SetDocIssues& issues)
{
    S_WIRELESS_PAGE_FIELDS fields;
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
        if (!row.text)
            continue;
        const S_WIRELESS_FIELD_SHOWN shown = wireless::fieldShown(row, wifi, ftpEditUse);
        fields.*row.member = wireless::fieldRecordText(shown.record, record);
    }
    fields.ftpDirType = record.sFtpSet.iFtpDirType;
    // The address the card shows is kept, to tell below whether the document changed it.
    const std::string shownAddress = fields.senderAddress;
    const S_SET_DOC_SEND::Field* account = nullptr;
    for (const S_SET_DOC_SEND::Field& f : doc.fields) {
        std::string& field = fields.*wireless::controlRow(f.control).member;
        // The account is set aside here; it is handled after the loop because its value follows
        // the sender address.
        if (f.control == C::SenderAccount) {
            account = &f;
        } else if (!enabling[f.control].enabled) {
            if (f.text != field)
                ignored(issues, f.path, state);
        } else {
            field = f.text;
        }
    }
    // The account field is never enabled: it takes every address the user types.
    if (fields.senderAddress != shownAddress && !fields.senderAddress.empty())
        fields.senderAccount = fields.senderAddress;
    // The document's account is never written. Where it differs from what the page filled, it is
    // reported, without repeating the address.
    if (account && account->text != fields.senderAccount)
        issues.push_back({account->path,
                          // (the address is not repeated: it may be a secret from the environment)
                          "ignored: the page fills this field with the sender address",
                          true});
    // The directory type follows the same rule as the text fields: taken where enabled, warned
    // about where disabled and different.
    if (doc.ftpDirType) {
        if (enabling[C::FtpDirType].enabled)
            fields.ftpDirType = *doc.ftpDirType;
        else if (*doc.ftpDirType != fields.ftpDirType)
            ignored(issues, fieldPath(C::FtpDirType, wifi), state);
    }
    return fields;
}

S_SEND_PAGE_VALUES setdoc::sendValues(const S_SEND_SET& s, const PageMemory& pages, const S_SET_DOC_SEND& doc,
                                      std::uint16_t model, const std::string& state, SetDocIssues& issues)
{
    const bool wifi = catalogue::isWifi(model);
    // The enabling comes from the record and ftpEditUse, not the document, so the record must
    // already hold the document's channel and operator settings.
    const S_SEND_PAGE_ENABLING e = sendset::enabling(s, model, wifi, pages.ftpEditUse);
    const S_REMOTE_FIELDS remote = sendset::remoteFields(e.remoteOn, pages.noRemoteCmd22);
    // The document's value where the control is enabled; elsewhere what the control shows.
    const auto take = [&](const auto& value, auto shown, bool enabled, const std::string& path) {
        if (!value)
            return shown;
        if (enabled || *value == shown)
            return decltype(shown)(*value);
        ignored(issues, path, state);
        return shown;
    };
    S_SEND_PAGE_VALUES v;
    // The phones are never editable and keep what the card holds. The e-mail addresses are taken
    // only where e.emails enables them.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string path = setdoc::sendPath(K::kRecipients[i]);
        if (i < 2) {
            // The phone fields are disabled on every channel: they show what the card holds.
            v.recipients[i] = setdoc::shownPhone(s.szRecp[i], sizeof s.szRecp[i]);
            if (doc.recipients[i] && *doc.recipients[i] != v.recipients[i])
                issues.push_back({path, "ignored: the pages never let the user change this field; it keeps \"" +
                                            v.recipients[i] + "\"", true});
        } else {
            v.recipients[i] = take(doc.recipients[i], setfile::fieldToUtf8(s.szRecp[i], sizeof s.szRecp[i]), e.emails, path);
        }
    }
    // A coordinate comes from the document or the record, both through coordinateFromTexts.
    // readSend has already dropped coordinates under any channel but cloud.
    v.longitude = doc.longitude ? sendset::coordinateFromTexts(doc.longitude->first, doc.longitude->second, false)
                                : sendset::coordinateFromTexts(s.sLongitude.byDir, sendset::coordinateTexts(s.sLongitude), false);
    v.latitude = doc.latitude ? sendset::coordinateFromTexts(doc.latitude->first, doc.latitude->second, true)
                              : sendset::coordinateFromTexts(s.sLatitude.byDir, sendset::coordinateTexts(s.sLatitude), true);
    const std::optional<int> imageSize = doc.imageSize ? std::optional<int>(*doc.imageSize) : std::nullopt;
    // Any stored size other than 1 shows as 0.
    v.imageSize = static_cast<std::uint8_t>(take(imageSize, s.bySendImgSize == 1 ? 1 : 0, e.imageSize, setdoc::sendPath(K::kImageSize)));
    // The list position is taken or kept, then turned back into the model's interval.
    v.remoteInterval = sendset::remoteIntervalFromListIndex(
        take(doc.remoteIntervalPosition, e.remoteListPosition, e.remoteList, setdoc::sendPath(K::kRemoteInterval)), model);
    v.remotePhone = take(doc.remotePhone, setdoc::shownPhone(s.szRemotePhoneNum, sizeof s.szRemotePhoneNum), remote.phone,
                         setdoc::sendPath(K::kRemotePhone));
    v.remoteEmail = take(doc.remoteEmail, setfile::fieldToUtf8(s.szRemoteEmail, sizeof s.szRemoteEmail), remote.email,
                         setdoc::sendPath(K::kRemoteEmail));
    // Ticking the box where the page keeps it disabled gives only a warning; the values carry no
    // tick.
    if (doc.noRemoteCmd22 && *doc.noRemoteCmd22 && !remote.noCmd22)
        ignored(issues, setdoc::sendPath(K::kNoRemoteCmd22), state);
    // The send option position always comes from the record's channel, not the document's.
    v.sendOptionPosition = wireless::sendByToComboIndex(s.bySendBy, wifi);
    return v;
}

namespace {

// Finds a document path for a page field label that a check names, by comparing label pointers,
// not texts. A row's cloud name is used only under cloud use and where the row has a cloud record.
std::string pathOfName(const S_UI_STRING_SET* name, bool wifi, int ftpEditUse)
{
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
        if (!row.text)
            continue;
        const bool cloud = ftpEditUse == FTP_EDIT_USE_CLOUD && row.cloud.record.size != 0;
        const S_WIRELESS_DOC_NAME* doc = wireless::fieldDocName(row, wifi, cloud);
        if (doc && wireless::fieldShown(row, wifi, ftpEditUse).name == name)
            return wireless::fieldDocPath(*doc);
    }
    // Labels outside the control table are the recipients and the remote fields; any other label
    // falls back to the send section.
    for (std::size_t i = 0; i < 4; ++i)
        if (name == &SendFieldName::kRecipients[i])
            return setdoc::sendPath(K::kRecipients[i]);
    if (name == &SendFieldName::kRemotePhone)
        return setdoc::sendPath(K::kRemotePhone);
    if (name == &SendFieldName::kRemoteEmail)
        return setdoc::sendPath(K::kRemoteEmail);
    return "/send";
}

}  // namespace

// Each Next Page failure points at its field; a FieldText failure is found by the label it names.
std::string setdoc::nextPagePath(const S_NEXT_PAGE_RESULT& r, bool wifi, int ftpEditUse)
{
    switch (r.message) {
    case NextPageMessage::WifiName: return fieldPath(C::NetAccount, wifi);
    case NextPageMessage::WifiPassword: return fieldPath(C::NetPassword, wifi);
    // A WiFi model has no APN: its check never asks for one.
    case NextPageMessage::NetworkApn: return wifi ? "/send/wifi" : fieldPath(C::NetApn, wifi);
    case NextPageMessage::SenderServer: return fieldPath(C::SenderServer, wifi);
    case NextPageMessage::SenderPort: return fieldPath(C::SenderPort, wifi);
    case NextPageMessage::SenderAddressMissing:
    case NextPageMessage::SenderAddressError: return fieldPath(C::SenderAddress, wifi);
    case NextPageMessage::SenderPassword: return fieldPath(C::SenderPassword, wifi);
    case NextPageMessage::FieldText: return pathOfName(r.fieldText.field, wifi, ftpEditUse);
    case NextPageMessage::None: break;
    }
    return "/send";
}

// RegisteredMail and SimCardNumber are the FTP server and user fields under their cloud names.
std::string setdoc::generatePath(GenerateMessage m, const S_FIELD_TEXT_FAILURE& fieldText, bool wifi, int ftpEditUse)
{
    switch (m) {
    case GenerateMessage::NoEmailAddress:
    case GenerateMessage::EmailAddress1Error: return setdoc::sendPath(K::kRecipients[2]);
    case GenerateMessage::EmailAddress2Error: return setdoc::sendPath(K::kRecipients[3]);
    case GenerateMessage::RemotePhone: return setdoc::sendPath(K::kRemotePhone);
    case GenerateMessage::RemoteEmail: return setdoc::sendPath(K::kRemoteEmail);
    case GenerateMessage::MmsUrl: return fieldPath(C::MmsUrl, wifi);
    case GenerateMessage::MmsApn: return fieldPath(C::MmsApn, wifi);
    case GenerateMessage::MmsGateway: return fieldPath(C::MmsGateway, wifi);
    case GenerateMessage::NetworkApn: return wifi ? "/send/wifi" : fieldPath(C::NetApn, wifi);
    case GenerateMessage::OutboxServer: return fieldPath(C::SenderServer, wifi);
    case GenerateMessage::OutboxPort: return fieldPath(C::SenderPort, wifi);
    case GenerateMessage::OutboxAddress: return fieldPath(C::SenderAddress, wifi);
    case GenerateMessage::OutboxPassword: return fieldPath(C::SenderPassword, wifi);
    case GenerateMessage::FtpServer: return fieldPath(C::FtpServer, wifi);
    case GenerateMessage::FtpPort: return fieldPath(C::FtpPort, wifi);
    case GenerateMessage::FtpAccount: return fieldPath(C::FtpUser, wifi);
    case GenerateMessage::FtpPassword: return fieldPath(C::FtpPassword, wifi);
    case GenerateMessage::RegisteredMail: return fieldPath(C::FtpServer, wifi, true);
    case GenerateMessage::SimCardNumber: return fieldPath(C::FtpUser, wifi, true);
    case GenerateMessage::FieldText: return pathOfName(fieldText.field, wifi, ftpEditUse);
    case GenerateMessage::None: break;
    }
    return "/send";
}

// Writes the record as the pages would show it. Sections and keys that the channel and settings
// keep disabled are left out, so that reading the result back gives no ignored warnings for them.
SetDocJson setdoc::exportSend(const S_SEND_SET& s, int ftpEditUse, std::uint16_t model, bool reveal)
{
    const bool wifi = catalogue::isWifi(model);
    SetDocJson out = SetDocJson::object();
    const auto channels = channelTexts(wifi);
    // The combo position of the record's channel picks its English text.
    const int channel = wireless::sendByToComboIndex(s.bySendBy, wifi);
    out[docKey(C::SendOptions)] = std::string(channels[static_cast<std::size_t>(channel)]);
    const bool remote = !wifi && s.byRemoteSwitch == 1;
    const bool manual = s.byOperatorCountry >= OPERATOR_COUNTRY_OTHERS;
    // The box is not stored in the file; a card that could only have been written with it ticked
    // (remote control on, and the remote e-mail or the sender settings not what Generate asks
    // for with the box clear) shows it ticked.
    const bool noCmd22 = remote && (!fields::isValidEmailAddress(s.szRemoteEmail) ||
                                    (wireless::checkNextPage(s, wifi, 0) != NextPageMessage::None &&
                                     wireless::checkNextPage(s, wifi, 1) == NextPageMessage::None));

    // Every field of a section as the page would show it.
    const auto section = [&](const char* name, bool cloud) {
        SetDocJson j = SetDocJson::object();
        forEachDocField(wifi, [&](const S_WIRELESS_CONTROL_ROW& row, const S_WIRELESS_DOC_NAME& doc, bool docCloud) {
            if (std::string_view(doc.section) != name || docCloud != cloud)
                return;
            const S_WIRELESS_FIELD_SHOWN shown = wireless::fieldShown(row, wifi, cloud ? FTP_EDIT_USE_CLOUD : FTP_EDIT_USE_FTP);
            const std::string text = wireless::fieldRecordText(shown.record, s);
            // With the root directory type, the directory field is left out.
            if (row.id == C::FtpDir && s.sFtpSet.iFtpDirType == FTP_DIR_TYPE_ROOT)
                return;
            // A port is written as a number, and an empty one is left out.
            if (shown.record.port) {
                if (!text.empty())
                    j[doc.key] = std::stoll(text);
            } else if (doc.secret && !reveal && !text.empty()) {
                j[doc.key] = SetDocJson{{"env", doc.secret}};
            } else {
                j[doc.key] = text;
            }
        });
        return j;
    };

    if (wifi) {
        out["wifi"] = section("/wifi", false);
    } else if (manual) {
        SetDocJson m = section("/operator/manual", false);
        // The MMS fields are enabled only with remote control on; elsewhere the card keeps them.
        if (remote)
            m["mms"] = section("/operator/manual/mms", false);
        out["operator"] = SetDocJson{{"manual", m}};
    } else {
        const auto names = wireless::operatorNames(UI_LANGUAGE_ENGLISH, s.byOperatorCountry);
        SetDocJson op = SetDocJson::object();
        op[docKey(C::Country)] = std::string(setdoc::trimmedText(wireless::countryName(UI_LANGUAGE_ENGLISH, s.byOperatorCountry)));
        if (s.byOperator < names.size())
            op[docKey(C::Operator)] = std::string(setdoc::trimmedText(names[s.byOperator]));
        out["operator"] = op;
    }
    // The sender section is written with the e-mail channel, or with remote control on and the box
    // clear.
    if (s.bySendBy == SEND_BY_EMAIL || (remote && !noCmd22))
        out["sender"] = section("/sender", false);
    if (s.bySendBy == SEND_BY_FTP) {
        SetDocJson ftp = section("/ftp", false);
        // Directory type entry 0 stands for the root type and entry 1 for any other.
        ftp[docKey(C::FtpDirType)] = english(kFtpDirTypeEntries[s.sFtpSet.iFtpDirType == FTP_DIR_TYPE_ROOT ? 0 : 1]);
        out["ftp"] = ftp;
    }
    if (s.bySendBy == SEND_BY_CLOUD)
        out["cloud"] = section("/cloud", true);

    // What the page shows: the phone numbers through the field's filter, the e-mail addresses
    // where the channel lets the user change them (elsewhere the card keeps them).
    SetDocJson recipients = SetDocJson::object();
    // The phones are written when not empty. The e-mail addresses are written only with the e-mail
    // channel, where the page lets the user change them.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string t = i < 2 ? setdoc::shownPhone(s.szRecp[i], sizeof s.szRecp[i])
                                    : setfile::fieldToUtf8(s.szRecp[i], sizeof s.szRecp[i]);
        if (!t.empty() && (i < 2 || s.bySendBy == SEND_BY_EMAIL))
            recipients[K::kRecipients[i].key] = t;
    }
    out["recipients"] = recipients;

    // Image size, remote control and coordinates are written only for a model that is not WiFi and
    // a channel that is not off.
    if (!wifi && s.bySendBy != SEND_BY_OFF) {
        out[K::kImageSize.key] = english(SendPageText::kImageSizes[s.bySendImgSize == 1 ? 1 : 0]);
        const S_SEND_PAGE_ENABLING e = sendset::enabling(s, model, wifi, ftpEditUse);
        SetDocJson r = SetDocJson::object();
        // The interval is written as the list entry at the position the send page shows.
        r[K::kRemoteInterval.key] = std::string(remoteIntervalTexts(model)[static_cast<std::size_t>(e.remoteListPosition)]);
        const std::string phone = setdoc::shownPhone(s.szRemotePhoneNum, sizeof s.szRemotePhoneNum);
        const std::string email = setfile::fieldToUtf8(s.szRemoteEmail, sizeof s.szRemoteEmail);
        if (!phone.empty() && remote)
            r[K::kRemotePhone.key] = phone;
        // The remote e-mail is left out when the box is ticked, as the phone is when remote
        // control is off.
        if (!email.empty() && remote && !noCmd22)
            r[K::kRemoteEmail.key] = email;
        out["remote"] = r;
        if (noCmd22)
            out[K::kNoRemoteCmd22.key] = true;
        // Coordinates are written only with the cloud channel on a model that shows them, each as
        // its English direction followed by its three texts, with spaces between.
        if (s.bySendBy == SEND_BY_CLOUD && !catalogue::hidesCoordinates(model)) {
            const auto coord = [](const S_COORDINATE& c, std::span<const S_UI_STRING_SET> dirs) {
                const CoordTexts t = sendset::coordinateTexts(c);
                return english(dirs[c.byDir == 1 ? 1 : 0]) + " " + t[0] + " " + t[1] + " " + t[2];
            };
            out[K::kCoordinate.key] = SetDocJson{{"longitude", coord(s.sLongitude, SendPageText::kLongitudeDirections)},
                                           {"latitude", coord(s.sLatitude, SendPageText::kLatitudeDirections)}};
        }
    }
    return out;
}
