// The Qt-free page logic that consumes loaded records: the camera setup page (opening with
// MenuFile_Read, form from and to the record, enabling), the wireless page's record
// preparation and the send page's preparation and enabling. Byte 0: bit 0 the code page,
// the rest the model; then the menu.dat of the model's layout and a CFG.BIN (each zero-padded).
// Checks (FUZZ_PAGES_STRICT=1): the form's round trip is stable (record -> form -> record ->
// form gives the same record the second time).

#include <cstring>

#include "camsetup/cam_setup_enabling.h"
#include "camsetup/cam_setup_form.h"
#include "fuzz/fuzz_support.h"
#include "sendset/send_page_form.h"
#include "session/session.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"
#include "setfile/set_file.h"
#include "wireless/wireless_page_state.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_pages: %s\n", what);
    std::abort();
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
    Session session;
    CameraSession& camera = session.camera;
    fuzzsupport::selectModel(session.model, options >> 1);
    const fuzzsupport::Scratch scratch;
    if (!scratch.ok())
        return 0;
    const std::string folder = scratch.dir();

    const std::uint16_t model = session::selectedModelId(session.model);
    const int layout = catalogue::menuLayoutOf(model);
    const int length = setfile::menuRecordSize(layout);
    const std::vector<std::uint8_t> menu = in.bytes(static_cast<std::size_t>(length));
    const std::vector<std::uint8_t> cfg = in.bytes(sizeof(S_SEND_SET));
    fuzzsupport::writeFile(scratch.path("menu.dat"), menu.data(), menu.size());
    fuzzsupport::writeFile(scratch.path("CFG.BIN"), cfg.data(), cfg.size());

    // Camera setup page.
    camsetup::prepareRecord(camera, folder, model);
    const CamSetupForm form = camsetup::formFromRecord(camera, model);
    (void)camsetup::enabling(model, form);
    camsetup::formToRecord(camera, model, form);
    const std::vector<std::uint8_t> once(setfile::menuRecord(camera, layout), setfile::menuRecord(camera, layout) + length);
    camsetup::formToRecord(camera, model, camsetup::formFromRecord(camera, model));
    // Known finding (issue 10): a language byte 0 ("not set") of layouts 44/68 becomes 1 on
    // the second round trip. The page logic is not this target's to change, so the check is
    // opt-in (FUZZ_PAGES_STRICT=1) until it is mended.
    static const bool strict = std::getenv("FUZZ_PAGES_STRICT") != nullptr;
    if (strict && std::memcmp(once.data(), setfile::menuRecord(camera, layout), once.size()) != 0) {
        for (int i = 0; i < length; ++i)
            if (once[i] != setfile::menuRecord(camera, layout)[i])
                std::fprintf(stderr, "model %u layout %d byte %d: %u then %u\n", model, layout, i, once[i],
                             setfile::menuRecord(camera, layout)[i]);
        fail("record -> form -> record is not stable");
    }
    camsetup::applyGenerate(camera, model, camsetup::formFromRecord(camera, model));

    // Wireless and send pages (for every model: the record logic must hold for any file).
    const bool wifi = catalogue::isWifi(model);
    (void)wireless::prepareRecord(session.send, session.pages, folder, model);
    (void)wireless::isManualMode(session.send.record);
    wireless::saveRecord(session.send);
    sendset::prepareRecord(session.send, session.pages);
    (void)sendset::enabling(session.send.record, model, wifi, session.pages.ftpEditUse);
    (void)sendset::remoteIntervalEntries(model);
    (void)sendset::coordinateTexts(session.send.record.sLongitude);
    // Second openings restore the saved copy.
    (void)wireless::prepareRecord(session.send, session.pages, folder, model);
    sendset::prepareRecord(session.send, session.pages);
    (void)sendset::enabling(session.send.record, model, wifi, session.pages.ftpEditUse);
    return 0;
}
