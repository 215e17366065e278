#include "setdoc/set_doc_run.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "camsetup/cam_setup_form.h"
#include "camsetup/cam_setup_state.h"
#include "camsetup/option_lists.h"
#include "catalogue/cam_model.h"
#include "sendset/generate_checks.h"
#include "sendset/remote_interval.h"
#include "sendset/send_page_form.h"
#include "session/session.h"
#include "setdoc/card_write_texts.h"
#include "setdoc/set_doc_camera.h"
#include "setdoc/set_doc_send.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_fields.h"
#include "wireless/wireless_page_actions.h"
#include "wireless/wireless_page_state.h"

namespace {

// What a run of the pages left: the records are in the session it ran in.
struct S_SET_DOC_RUN {
    explicit S_SET_DOC_RUN(Session& s) : session(s) {}
    Session& session;
    SetDocIssues issues;
    int model = -1;
    bool send = false;
    bool wifi = false;
    S_SEND_PAGE_VALUES values;
    S_NEXT_PAGE_RESULT nextPage;
};

// The camera setup page opened on the card (folder; none: a card without menu.dat, the
// defaults), Set Clock Auto; the controls set as the document says; Generate's record.
void runCameraPage(CameraSession& session, SetDocObject camera, std::uint16_t model, const LocalClock& now,
                   const std::string& folder)
{
    const int layout = catalogue::menuLayoutOf(model);
    session.layout = layout;
    if (folder.empty()) {
        setfile::timeZoneFromClock(session, now);
        setfile::setMenuDefaults(session, layout, model);
    } else {
        session.layout = camsetup::prepareRecord(session, folder, model, now);
    }
    camsetup::setRecordClockMode(session, model, SET_CLOCK_AUTO);
    CamSetupForm form = camsetup::formFromRecord(session, model);
    form.clock = camsetup::openingClockTexts(form.setClock, now);
    setdoc::overlayCamera(camera, model, form);
    // The clock edits: the PC's time with Auto, empty with Off, as typed with Input.
    if (form.setClock != SET_CLOCK_INPUT)
        form.clock = camsetup::openingClockTexts(form.setClock, now);
    camsetup::applyGenerate(session, model, form);
}

// The wireless parameter page opened on the card (folder; none: a card without CFG.BIN), the
// user's picks and typing, then Next Page; the send settings page opened with the document's
// values. A remote interval reaches Next Page the way the pages carry it: chosen on the send
// settings page, then Previous Page.
void runWirelessPages(SetDocObject send, std::uint16_t model, S_SET_DOC_RUN& run, const std::string& folder)
{
    const bool wifi = catalogue::isWifi(model);
    SendSession& sent = run.session.send;
    S_SEND_SET& s = sent.record;
    PageMemory& pages = run.session.pages;
    if (folder.empty()) {
        // The first opening builds the defaults when the card has no CFG.BIN; here the defaults
        // are handed to the opening as its saved copy, so no card is read.
        setfile::setSendDefaults(s, model);
        sent.saved = s;
        pages.wirelessFirstOpening = false;
        wireless::prepareRecord(sent, pages, std::string(), model);
        pages.ftpEditUse = s.bySendBy == SEND_BY_FTP ? FTP_EDIT_USE_FTP : FTP_EDIT_USE_CLOUD;
    } else {
        wireless::prepareRecord(sent, pages, folder, model);
    }
    const S_SET_DOC_SEND doc = setdoc::readSend(send, model, s.bySendBy);
    pages.noRemoteCmd22 = doc.noRemoteCmd22.value_or(false) ? 1 : 0;

    const S_WIRELESS_PAGE_CONTEXT ctx{wifi, pages.noRemoteCmd22};
    wireless::pageOpened(s, pages, ctx);
    if (doc.channel)
        wireless::chooseSendOption(s, pages, ctx, *doc.channel);
    if (doc.remoteIntervalPosition && s.bySendBy != SEND_BY_OFF && !wifi) {
        const std::uint8_t interval = sendset::remoteIntervalFromListIndex(*doc.remoteIntervalPosition, model);
        s.byRemoteInterval = interval > 24 ? REMOTE_INTERVAL_OFF : interval;
        s.byRemoteSwitch = s.byRemoteInterval != REMOTE_INTERVAL_OFF ? 1 : 0;
        wireless::refresh(s, pages, ctx, false);
    }
    const std::string state = setdoc::pageState(s, wifi, pages.noRemoteCmd22);
    const S_WIRELESS_PAGE_ENABLING enabling = wireless::enabling(wireless::currentInputs(s, pages, ctx));
    const bool manual = wireless::isManualMode(s);
    const bool sameOperator =
        doc.operatorKind == S_SET_DOC_SEND::Operator::Keep ||
        (doc.operatorKind == S_SET_DOC_SEND::Operator::Manual && manual) ||
        (doc.operatorKind == S_SET_DOC_SEND::Operator::Preset && !manual && doc.country == s.byOperatorCountry &&
         doc.op == s.byOperator);
    if (!enabling[WirelessControl::OperatorMode].enabled && !sameOperator) {
        run.issues.push_back({"/send/operator", "ignored: the pages keep this field disabled with " + state, true});
    } else if (doc.operatorKind == S_SET_DOC_SEND::Operator::Manual) {
        wireless::chooseOperatorMode(s, pages, ctx, OPERATOR_MODE_MANUAL);
    } else if (doc.operatorKind == S_SET_DOC_SEND::Operator::Preset) {
        wireless::chooseOperatorMode(s, pages, ctx, OPERATOR_MODE_PRESET);
        wireless::chooseCountry(s, pages, ctx, doc.country);
        wireless::chooseOperator(s, doc.op);
    }
    if (doc.ftpDirType && enabling[WirelessControl::FtpDirType].enabled)
        wireless::chooseDirType(s, *doc.ftpDirType);

    const S_WIRELESS_PAGE_FIELDS fields =
        setdoc::sendFields(s, doc, wifi, pages.ftpEditUse, wireless::enabling(wireless::currentInputs(s, pages, ctx)),
                           setdoc::pageState(s, wifi, pages.noRemoteCmd22), run.issues);
    run.nextPage = wireless::runNextPage(sent, fields, wifi, pages.noRemoteCmd22);
    if (!run.nextPage.ok())
        return;
    sendset::prepareRecord(sent, pages);
    run.values = setdoc::sendValues(s, pages, doc, model, setdoc::pageState(s, wifi, pages.noRemoteCmd22), run.issues);
}

// The pages run for the document, up to (not including) the send settings page's Generate.
S_SET_DOC_RUN runPages(Session& session, const SetDocJson& json, const LocalClock& now, const std::string& folder)
{
    S_SET_DOC_RUN run{session};
    if (!json.is_object()) {
        run.issues.push_back({"", "the document must be a JSON object"});
        return run;
    }
    SetDocObject root(&json, "", run.issues);
    const auto name = root.Text("model");
    if (name) {
        run.model = setdoc::findModel(*name);
        if (run.model < 0) {
            std::string known;
            for (int i = 0; i < catalogue::modelCount(CAM_OFFERED_SERIES); ++i)
                known += (known.empty() ? "\"" : ", \"") + std::string(catalogue::modelName(CAM_OFFERED_SERIES, i)) + "\"";
            root.Report("model", "unknown model " + root.Quoted("model", *name) + "; offered: " + known);
        }
    } else if (!root.Has("model")) {
        root.Report("model", "required: the camera model, as \"models\" lists it");
    }
    if (run.model < 0) {
        root.Known("camera");
        root.Known("send");
        root.Finish();
        return run;
    }
    const auto model = static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + run.model);
    runCameraPage(run.session.camera, root.Object("camera"), model, now, folder);
    run.send = catalogue::hasSendFile(model);
    run.wifi = catalogue::isWifi(model);
    if (run.send)
        runWirelessPages(root.Object("send"), model, run, folder);
    else if (root.Raw("send"))
        root.Report("send", "this camera model sends nothing (it has no CFG.BIN)");
    root.Finish();
    return run;
}

bool hasIssueAt(const SetDocIssues& issues, const std::string& path)
{
    return std::any_of(issues.begin(), issues.end(), [&](const S_SET_DOC_ISSUE& i) { return i.path == path; });
}

void addPageIssue(SetDocIssues& issues, const std::string& path, std::string_view text)
{
    // A value the document already gets wrong is reported once.
    if (!hasIssueAt(issues, path))
        issues.push_back({path, setdoc::oneLine(text)});
}

// Next Page's check, then Generate's on the send settings page's values, as the pages show
// their first failing one; the record then holds what Generate would write.
void checkSendPages(S_SET_DOC_RUN& run, const LocalClock& now)
{
    const int use = run.session.pages.ftpEditUse;
    if (!run.nextPage.ok()) {
        addPageIssue(run.issues, setdoc::nextPagePath(run.nextPage, run.wifi, use),
                     run.nextPage.text[UI_LANGUAGE_ENGLISH]);
        return;
    }
    S_FIELD_TEXT_FAILURE fieldText;
    const GenerateMessage m = sendset::prepareGeneration(run.session.send, run.values, now, run.wifi,
                                                         run.session.pages.noRemoteCmd22, &fieldText);
    if (m == GenerateMessage::FieldText)
        addPageIssue(run.issues, setdoc::generatePath(m, fieldText, run.wifi, use),
                     std::string(UiText::kGenerateFailed.text[UI_LANGUAGE_ENGLISH]) +
                         fields::textFailureMessage(fieldText, UI_LANGUAGE_ENGLISH));
    else if (m != GenerateMessage::None)
        addPageIssue(run.issues, setdoc::generatePath(m, fieldText, run.wifi, use),
                     sendset::generateMessageSet(m).text[UI_LANGUAGE_ENGLISH]);
}

// The document as the pages of session show the records: the camera record as the camera setup
// page opened on it, the send record as the wireless page opened on it (for a model that sends).
SetDocJson documentOf(Session& session, std::uint16_t model, bool reveal)
{
    SetDocJson doc;
    doc["model"] = std::string(catalogue::modelName(CAM_OFFERED_SERIES, model - CAM_OFFERED_SERIES * 256));
    doc["camera"] = setdoc::exportCamera(model, camsetup::formFromRecord(session.camera, model));
    if (catalogue::hasSendFile(model)) {
        // The wireless page's opening, then the send settings page's.
        const S_WIRELESS_PAGE_CONTEXT ctx{catalogue::isWifi(model), session.pages.noRemoteCmd22};
        wireless::pageOpened(session.send.record, session.pages, ctx);
        sendset::prepareRecord(session.send, session.pages);
        doc["send"] = setdoc::exportSend(session.send.record, session.pages.ftpEditUse, model, reveal);
    }
    return doc;
}

// A password of the document given as {"env": NAME} whose variable is not set.
struct S_UNSET_SECRET {
    std::string path;
    S_RECORD_SLOT record;
};

// Replaces each such password of doc with a stand-in, so that the pages' checks pass, and lists
// them: the record's field is emptied once the pages have run.
std::vector<S_UNSET_SECRET> standInUnsetSecrets(SetDocJson& doc, std::uint16_t model)
{
    std::vector<S_UNSET_SECRET> out;
    const bool wifi = catalogue::isWifi(model);
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
        if (!row.text)
            continue;
        for (const bool cloud : {false, true}) {
            const S_WIRELESS_DOC_NAME* name = wireless::fieldDocName(row, wifi, cloud);
            if (!name || !name->secret)
                continue;
            const std::string path = wireless::fieldDocPath(*name);
            const SetDocJson::json_pointer pointer(path);
            if (!doc.contains(pointer))
                continue;
            SetDocJson& value = doc[pointer];
            if (!value.is_object() || value.size() != 1 || !value.contains("env") || !value["env"].is_string() ||
                std::getenv(value["env"].get<std::string>().c_str()))
                continue;
            value = "0";
            out.push_back({path, wireless::fieldShown(row, wifi, cloud ? FTP_EDIT_USE_CLOUD : FTP_EDIT_USE_FTP).record});
        }
    }
    return out;
}

}  // namespace

int setdoc::findModel(std::string_view name)
{
    for (int i = 0; i < catalogue::modelCount(CAM_OFFERED_SERIES); ++i) {
        const std::string_view n = catalogue::modelName(CAM_OFFERED_SERIES, i);
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return i;
    }
    return -1;
}

std::uint16_t setdoc::modelOf(const SetDocJson& doc)
{
    const int pos = doc.is_object() && doc.contains("model") && doc["model"].is_string()
                        ? setdoc::findModel(doc["model"].get<std::string>())
                        : -1;
    return static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + std::max(pos, 0));
}

SetDocIssues setdoc::checkDocument(const SetDocJson& doc, const LocalClock& now)
{
    Session session;
    S_SET_DOC_RUN run = runPages(session, doc, now, std::string());
    if (run.model >= 0 && run.send)
        checkSendPages(run, now);
    return run.issues;
}

std::string setdoc::applyDocument(const SetDocJson& doc, const LocalClock& now, const std::string& folder,
                                  SetDocStart start, SetDocIssues* warnings, SetFilePairResult* files,
                                  std::uint8_t language)
{
    const auto say = [language](const S_UI_STRING_SET& set) { return std::string(catalogue::uiText(set, language)); };
    if (files)
        *files = SetFilePairResult();
    // Like the pages, start from the card's own files where the folder holds them.
    Session session;
    S_SET_DOC_RUN run = runPages(session, doc, now, start == SetDocStart::Card ? folder : std::string());
    if (setdoc::hasErrors(run.issues) || run.model < 0)
        return say(CardWriteText::kDocumentErrors);
    if (warnings)
        *warnings = run.issues;
    if (run.send && !run.nextPage.ok())
        return setdoc::oneLine(run.nextPage.Text(language));
    const auto model = static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + run.model);
    // Generate's checks before the first file is written: a card whose send settings fail them
    // gets neither file. Generate below takes the same steps again on the same values.
    if (run.send) {
        S_FIELD_TEXT_FAILURE fieldText;
        const GenerateMessage m = sendset::prepareGeneration(run.session.send, run.values, now, run.wifi,
                                                             run.session.pages.noRemoteCmd22, &fieldText);
        if (m == GenerateMessage::FieldText)
            return setdoc::oneLine(say(UiText::kGenerateFailed) +
                                   fields::textFailureMessage(fieldText, language));
        if (m != GenerateMessage::None)
            return setdoc::oneLine(say(sendset::generateMessageSet(m)));
    }
    const int layout = catalogue::menuLayoutOf(model);
    const std::string menuPath = setfile::menuPathIn(folder);
    std::vector<SetFilePairFile> pair;
    pair.push_back(SetFilePairFile{menuPath, false, [&]() {
                                       const SetFileStoreResult stored =
                                           setfile::writeMenuFile(session.camera, menuPath, layout);
                                       if (!stored.ok)
                                           return SetFilePairWrite{false, setfile::storeErrorText(stored, language)};
                                       const SetFileLoadResult back = setfile::readMenuFile(session.camera, menuPath, layout);
                                       if (!back.ok)
                                           return SetFilePairWrite{true, back.error};
                                       return SetFilePairWrite{};
                                   }});
    if (run.send)
        pair.push_back(SetFilePairFile{setfile::sendPathIn(folder), true, [&]() {
                                           const S_GENERATE_RESULT r = sendset::generate(run.session.send, run.values, now, folder, model,
                                                                                         run.session.pages.noRemoteCmd22);
                                           if (r.ok())
                                               return SetFilePairWrite{};
                                           if (r.outcome == GenerateOutcome::CheckFailed)
                                               return SetFilePairWrite{false, setdoc::oneLine(r.text[language == UI_LANGUAGE_CHINESE ? 0 : 1])};
                                           return SetFilePairWrite{r.outcome == GenerateOutcome::ReadBackFailed, r.reason};
                                       }});
    SetFilePairResult result = setfile::storePair(pair);
    std::string why;
    for (const SetFilePairOutcome& f : result.files) {
        if (f.failed && why.empty())
            why = f.path + ": " + say(f.written ? CardWriteText::kReadBackFailed : CardWriteText::kCannotWrite) +
                  (f.error.empty() ? say(CardWriteText::kReadBackDiffers) : f.error);
    }
    if (files)
        *files = std::move(result);
    return why;
}

S_SET_DOC_EXPORT setdoc::exportDocument(const std::string& folder, std::uint16_t model, bool reveal)
{
    Session session;
    CameraSession& camera = session.camera;
    S_SET_DOC_EXPORT out;
    const int layout = catalogue::menuLayoutOf(model);
    camera.layout = layout;
    const std::string menuPath = setfile::menuPathIn(folder);
    if (const SetFileLoadResult loaded = setfile::readMenuFile(camera, menuPath, layout); !loaded.ok) {
        const std::string& why = loaded.error;
        out.error = menuPath + ": cannot be read: " + (why.empty() ? std::string("not a menu.dat of this model") : why);
        return out;
    }
    // The camera setup page's load (its video length correction included); it opens with Set
    // Clock Auto, the file's own mode is shown here.
    const int setClock = camsetup::recordClockMode(camera, model);
    camsetup::prepareRecord(camera, folder, model);
    camsetup::setRecordClockMode(camera, model, setClock);
    if (catalogue::hasSendFile(model)) {
        // The wireless page's first opening loads CFG.BIN with its flag check and corrections.
        if (const SetFileLoadResult loaded =
                setfile::loadSendFile(session.send.record, setfile::sendPathIn(folder), nullptr, setfile::expectedStructFlag(model));
            !loaded.ok) {
            const std::string& why = loaded.error;
            out.error = setfile::sendPathIn(folder) + ": cannot be read: " +
                        (why.empty() ? std::string("not a CFG.BIN of this model") : why);
            return out;
        }
        wireless::prepareRecord(session.send, session.pages, folder, model);
    }
    out.doc = documentOf(session, model, reveal);
    return out;
}

SetDocJson setdoc::exportSession(const Session& session, std::uint16_t model, const LocalClock& now, bool reveal)
{
    // The pages' openings change the session (a first opening reads the card): they run on a copy.
    Session shown = session;
    shown.camera.layout = camsetup::prepareRecord(shown.camera, shown.folder, model, now);
    if (catalogue::hasSendFile(model))
        wireless::prepareRecord(shown.send, shown.pages, shown.folder, model);
    return documentOf(shown, model, reveal);
}

S_SET_DOC_LOADED setdoc::loadIntoSession(const SetDocJson& doc, const LocalClock& now, Session& session)
{
    S_SET_DOC_LOADED out;
    SetDocJson json = doc;
    const int position = json.is_object() && json.contains("model") && json["model"].is_string()
                             ? setdoc::findModel(json["model"].get<std::string>())
                             : -1;
    const auto model = static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + std::max(position, 0));
    std::vector<S_UNSET_SECRET> unset;
    Session work = session;
    const int layout = catalogue::menuLayoutOf(model);
    if (position >= 0) {
        if (catalogue::hasSendFile(model))
            unset = standInUnsetSecrets(json, model);
        // The model's record takes the layout's working record; another model's edits are kept.
        camsetup::takeRecord(work.camera, layout, model);
    }
    S_SET_DOC_RUN run = runPages(work, json, now, std::string());
    if (run.model >= 0 && run.send)
        checkSendPages(run, now);
    out.issues = std::move(run.issues);
    if (run.model < 0 || setdoc::hasErrors(out.issues))
        return out;
    work.camera.layout = layout;
    camsetup::markModelLoaded(work.camera, model);
    if (run.send) {
        for (const S_UNSET_SECRET& secret : unset) {
            std::memset(reinterpret_cast<unsigned char*>(&work.send.record) + secret.record.offset, 0, secret.record.size);
            out.unfilled.push_back(secret.path);
        }
        // Every later opening of the pages starts from the saved copy.
        wireless::saveRecord(work.send);
        work.pages.wirelessFirstOpening = false;
        work.pages.sendFirstOpening = false;
    }
    work.model = ModelChoice{CAM_OFFERED_SERIES, position};
    session = std::move(work);
    out.loaded = true;
    return out;
}
