// Record texts in both code pages and the password masking. Byte 0 picks the code page
// (bit 0: GBK, else Windows-1252); the rest is, in turn, raw field bytes for the conversions
// and a CFG.BIN (zero-padded to 1320 bytes) shown masked, as the CLI and the diagnostic dump
// show it. Checks: a converted text converts back to the same bytes, a truncation fits, a
// printable text has no control byte, and no masked password is ever shown.

#include <cassert>
#include <cstring>
#include <string>

#include "cli/record_json.h"
#include "fuzz/fuzz_support.h"
#include "session/send_session.h"
#include "setfile/send_set.h"
#include "setfile/set_file.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_text: %s\n", what);
    std::abort();
}

void checkPrintable(const std::string& text)
{
    const std::string shown = setfile::printable(text);
    for (unsigned char c : shown)
        if (c < 0x20 || c == 0x7F)
            fail("setfile::printable left a control byte");
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        if (static_cast<unsigned char>(shown[i]) == 0xC2 && static_cast<unsigned char>(shown[i + 1]) < 0xA0 &&
            static_cast<unsigned char>(shown[i + 1]) >= 0x80)
            fail("setfile::printable left a C1 control");
}

void checkMasked(const nlohmann::ordered_json& j)
{
    auto masked = [](const nlohmann::ordered_json& v) {
        const std::string s = v.get<std::string>();
        if (!s.empty() && s != "***")
            fail("a password is shown without --reveal");
    };
    masked(j["sSmtpSet"]["szWLNetPassword"]);
    masked(j["sSmtpSet"]["szPassword"]);
    masked(j["sMmsSet"]["szPassword"]);
    masked(j["sVurAzidiSet"]["szAppSecret"]);
    masked(j["sFtpSet"]["szPassword"]);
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

    // The conversions, on up to 128 bytes of the input.
    const std::size_t n = in.restSize() < 128 ? in.restSize() : 128;
    const std::string raw(reinterpret_cast<const char*>(in.rest()), n);
    const std::string utf8 = setfile::recordTextToUtf8(raw);
    checkPrintable(utf8);
    checkPrintable(raw);
    if (const auto back = setfile::recordTextFromUtf8(utf8)) {
        if (setfile::recordTextToUtf8(*back) != utf8)
            fail("a converted text does not convert back to itself");
    }
    const std::size_t limit = options >> 1;
    const std::string cut = setfile::truncateToBytes(utf8, limit);
    if (const auto len = setfile::recordTextByteLength(cut); len && *len > limit)
        fail("setfile::truncateToBytes does not fit");
    char field[32];
    std::memset(field, 0x5A, sizeof field);
    if (setfile::storeRecordText(field, sizeof field, utf8) == RecordTextResult::Ok) {
        if (setfile::fieldToUtf8(field, sizeof field) != utf8 && utf8.find('\0') == std::string::npos)
            fail("a stored text does not read back");
    }
    (void)setfile::fieldToUtf8(raw.data(), raw.size());

    // The whole input after byte 0 as a CFG.BIN, loaded and shown masked.
    const fuzzsupport::Scratch scratch;
    if (!scratch.ok())
        return 0;
    std::vector<std::uint8_t> file = in.bytes(sizeof(S_SEND_SET));
    setfile::scramble(file.data(), static_cast<int>(file.size()));
    const std::string path = scratch.path("CFG.BIN");
    fuzzsupport::writeFile(path, file.data(), file.size());
    S_SEND_SET raw1320;
    if (!setfile::loadRecord(path, &raw1320, sizeof raw1320).ok)
        fail("a 1320-byte CFG.BIN did not load");
    DiagCapture diag;  // the dump masks the passwords too
    SendSession send;
    if (setfile::loadSendFile(send.record, path, nullptr, raw1320.StructFlag).ok) {
        const auto masked = cli::sendRecordJson(send.record, RecordJsonOptions{false});
        checkMasked(masked);
        (void)masked.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        (void)cli::sendRecordJson(send.record, RecordJsonOptions{true})
            .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        for (unsigned char c : diag.text())
            if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F)
                fail("a diagnostic line carries a control byte from the card");
    }
    return 0;
}
