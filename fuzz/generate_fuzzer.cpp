// The wireless pages' path to CFG.BIN, as a user takes it: the wireless parameter page opened
// on an empty card or on one with a CFG.BIN, picks on its lists, the text fields typed, Next Page; the send settings
// page opened, its values, Generate. Decoded from the input:
//   byte 0   bit 0 the code page, bit 1 "Do not use remote command - 22", the rest the model
//            (among the models with a CFG.BIN)
//   byte 1   bits 0..2 the number of picks, bit 3 the card holds a CFG.BIN (see below); then
//            two bytes per pick: which list, which entry
//   per text field of the wireless page (in the page's order): a byte, even: keep what the
//            page shows, odd: a text follows (a length byte, then the bytes)
//   the send settings page: four recipients, the remote phone and e-mail (each a length byte
//            and the bytes), image size, remote-interval entry, two coordinates (direction,
//            degree, minute, second bytes)
// What must hold: a Generate whose checks pass writes CFG.BIN and reports success; the file
// loads back (the wireless page's own load) equal to the record Generate prepared; a second
// Generate writes the same bytes; a failed check leaves the card as it was; what Generate reports as the
// failing check is what its preparation alone finds.

#include <cstring>
#include <fstream>
#include <iterator>

#include "catalogue/cam_model.h"
#include "fuzz/fuzz_support.h"
#include "sendset/generate_checks.h"
#include "sendset/remote_interval.h"
#include "sendset/send_page_form.h"
#include "session/session.h"
#include "setfile/send_set.h"
#include "wireless/next_page_checks.h"
#include "wireless/operator_presets.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_actions.h"
#include "wireless/wireless_page_fields.h"
#include "wireless/wireless_page_state.h"

namespace {

const LocalClock kNow{2026, 3, 4, 5, 6, 7};

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_generate: %s\n", what.c_str());
    std::abort();
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string text(fuzzsupport::Input& in)
{
    const std::vector<std::uint8_t> b = in.bytes(in.byte());
    return std::string(b.begin(), b.end());
}

// The record's bytes where two records differ, for the failure line.
std::string differences(const S_SEND_SET& a, const S_SEND_SET& b)
{
    std::string out;
    const auto* pa = reinterpret_cast<const std::uint8_t*>(&a);
    const auto* pb = reinterpret_cast<const std::uint8_t*>(&b);
    for (std::size_t i = 0; i < sizeof(S_SEND_SET); ++i)
        if (pa[i] != pb[i])
            out += " @" + std::to_string(i) + ":" + std::to_string(pa[i]) + "/" + std::to_string(pb[i]);
    return out;
}

// FUZZ_GENERATE_TRACE=1: one line per input on how far it got (to see what a corpus reaches).
void trace(std::uint16_t model, const char* stage, int detail)
{
    static const bool on = std::getenv("FUZZ_GENERATE_TRACE") != nullptr;
    if (on)
        std::fprintf(stderr, "fuzz_generate: model %u: %s %d\n", model, stage, detail);
}

std::vector<std::uint16_t> modelsWithSendFile()
{
    std::vector<std::uint16_t> ids;
    for (int i = 0; i < catalogue::modelCount(CAM_OFFERED_SERIES); ++i) {
        const auto id = static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + i);
        if (catalogue::hasSendFile(id))
            ids.push_back(id);
    }
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Input in(data, size);
    const std::uint8_t options = in.byte();
    fuzzsupport::reset(options);
    fuzzsupport::quiet();
    static const std::vector<std::uint16_t> models = modelsWithSendFile();
    if (models.empty())
        return 0;
    const std::uint16_t model = models[(options >> 2) % models.size()];
    const bool wifi = catalogue::isWifi(model);
    const fuzzsupport::Scratch scratch;
    if (!scratch.ok())
        return 0;
    const std::string folder = scratch.dir();
    const std::string cfgPath = setfile::sendPathIn(folder);
    Session session;
    SendSession& send = session.send;
    S_SEND_SET& record = send.record;
    PageMemory& pages = session.pages;

    // The card: empty, or (bit 3 of the picks byte) a CFG.BIN of the model's defaults with
    // bytes changed as the input says (a count, then offset and value per change), as another
    // program or an older version may have left it.
    const std::uint8_t picksByte = in.byte();
    std::string cardBefore;
    if (picksByte & 8) {
        setfile::setSendDefaults(record, model);
        auto* raw = reinterpret_cast<std::uint8_t*>(&record);
        const int changes = in.byte() % 16;
        for (int i = 0; i < changes; ++i) {
            const std::size_t at = (static_cast<std::size_t>(in.byte()) << 8 | in.byte()) % sizeof(S_SEND_SET);
            raw[at] = in.byte();
        }
        if (!setfile::storeSendFile(record, cfgPath).ok)
            return 0;
        cardBefore = readAll(cfgPath);
        send = SendSession{};
    }

    // The wireless parameter page's first opening: the card's CFG.BIN where it loads, else the
    // defaults.
    pages.noRemoteCmd22 = (options & 2) ? 1 : 0;
    wireless::prepareRecord(send, pages, folder, model);
    const S_WIRELESS_PAGE_CONTEXT ctx{wifi, pages.noRemoteCmd22};
    wireless::pageOpened(record, pages, ctx);

    // The user's picks.
    const int picks = picksByte % 8;
    for (int i = 0; i < picks; ++i) {
        const std::uint8_t which = in.byte();
        const std::uint8_t entry = in.byte();
        switch (which % 6) {
        case 0:
            wireless::chooseSendOption(record, pages, ctx, static_cast<int>(entry % wireless::sendOptionEntries(wifi).size()));
            break;
        case 1:
            wireless::chooseOperatorMode(record, pages, ctx, static_cast<int>(entry % wireless::operatorModeEntries(wifi).size()));
            break;
        case 2:
            wireless::chooseCountry(record, pages, ctx, entry % OPERATOR_COUNTRY_COUNT);
            break;
        case 3: {
            const int count = wireless::operatorCount(record.byOperatorCountry % OPERATOR_COUNTRY_COUNT);
            wireless::chooseOperator(record, count > 0 ? entry % count : 0);
            break;
        }
        case 4:
            wireless::chooseDirType(record, entry % 2);
            break;
        default:
            wireless::refresh(record, pages, ctx, (entry & 1) != 0);
            break;
        }
    }

    // The text fields: what the page shows of the record, or what the user typed instead.
    S_WIRELESS_PAGE_FIELDS fields;
    fields.ftpDirType = record.sFtpSet.iFtpDirType == FTP_DIR_TYPE_SPECIFY ? FTP_DIR_TYPE_SPECIFY : FTP_DIR_TYPE_ROOT;
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
        if (!row.text || row.member == nullptr)
            continue;
        const S_WIRELESS_FIELD_SHOWN shown = wireless::fieldShown(row, wifi, pages.ftpEditUse);
        std::string value = shown.record.size ? wireless::fieldRecordText(shown.record, record) : std::string();
        if (in.byte() & 1)
            value = text(in);
        fields.*row.member = value;
    }

    const S_NEXT_PAGE_RESULT next = wireless::runNextPage(send, fields, wifi, pages.noRemoteCmd22);
    if (next.ok() != (next.message == NextPageMessage::None))
        fail("Next Page: ok() and the message disagree");
    if (!next.ok()) {
        trace(model, "Next Page stops at", static_cast<int>(next.message));
        if (next.text[0].empty() || next.text[1].empty())
            fail("Next Page failed without a message in both languages");
        return 0;
    }
    if (std::memcmp(&record, &send.saved, sizeof record) != 0)
        fail("Next Page: the saved copy is not the record:" + differences(record, send.saved));

    // The send settings page.
    sendset::prepareRecord(send, pages);
    (void)sendset::enabling(record, model, wifi, pages.ftpEditUse);
    S_SEND_PAGE_VALUES values;
    for (std::string& r : values.recipients)
        r = text(in);
    values.remotePhone = text(in);
    values.remoteEmail = text(in);
    values.imageSize = in.byte() & 1;
    const int intervals = sendset::remoteIntervalCount(model);
    values.remoteInterval = sendset::remoteIntervalFromListIndex(intervals > 0 ? in.byte() % intervals : 0, model);
    for (bool latitude : {false, true}) {
        const int dir = in.byte() % 2;
        CoordTexts texts;
        for (std::string& t : texts)
            t = std::to_string(in.byte());
        (latitude ? values.latitude : values.longitude) = sendset::coordinateFromTexts(dir, texts, latitude);
    }
    values.sendOptionPosition = wireless::sendByToComboIndex(record.bySendBy, wifi);

    // What Generate will find and the record it will store, from its preparation alone.
    const S_SEND_SET before = record;
    const S_SEND_SET savedBefore = send.saved;
    const GenerateMessage expected = sendset::prepareGeneration(send, values, kNow, wifi, pages.noRemoteCmd22);
    const S_SEND_SET prepared = record;
    record = before;
    send.saved = savedBefore;

    const S_GENERATE_RESULT r = sendset::generate(send, values, kNow, folder, model, pages.noRemoteCmd22);
    if (expected != GenerateMessage::None) {
        if (r.outcome != GenerateOutcome::CheckFailed || r.check != expected)
            fail("Generate reports another outcome than its checks find");
        if (readAll(cfgPath) != cardBefore || (cardBefore.empty() && std::filesystem::exists(cfgPath)))
            fail("a failed check changed the card's CFG.BIN");
        trace(model, "Generate stops at", static_cast<int>(expected));
        return 0;
    }
    if (!r.ok())
        fail("checks pass, Generate fails: " + r.reason);
    const std::string written = readAll(cfgPath);
    if (written.size() != sizeof(S_SEND_SET))
        fail("CFG.BIN has " + std::to_string(written.size()) + " bytes");

    // The wireless page's own load of the file gives the record Generate prepared.
    const S_SEND_SET afterGenerate = record;
    if (!setfile::loadSendFile(record, cfgPath, nullptr, setfile::expectedStructFlag(model)).ok)
        fail("the CFG.BIN Generate wrote does not load");
    if (std::memcmp(&record, &prepared, sizeof prepared) != 0)
        fail("CFG.BIN loads back other than the record:" + differences(record, prepared));
    if (std::memcmp(&afterGenerate, &prepared, sizeof prepared) != 0)
        fail("after Generate the record is not the one prepared:" + differences(afterGenerate, prepared));

    // Generate again with the same values and clock: the same bytes.
    record = before;
    send.saved = savedBefore;
    if (!sendset::generate(send, values, kNow, folder, model, pages.noRemoteCmd22).ok())
        fail("a second Generate fails");
    if (readAll(cfgPath) != written)
        fail("a second Generate writes other bytes");
    trace(model, "Generate writes, channel", record.bySendBy);
    return 0;
}
