// Feeds arbitrary bytes to the settings file loaders, through the same path the program
// uses: a file in the output folder, read by setfile::readMenuFile or setfile::loadSendFile, then shown the
// way the CLI shows it. FUZZ_MENU_LAYOUT picks the record (0, 1, 2; 3 for CFG.BIN).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "base/diag.h"
#include "catalogue/cam_model.h"
#include "cli/record_json.h"
#include "session/send_session.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"
#include "setfile/set_file.h"

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The loaders write diagnostic lines; keep the fuzzer's output readable.
    fuzzsupport::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A folder of its own for each input, removed afterwards.
    const fuzzsupport::Scratch scratch;
    if (!scratch.ok())
        return 0;
    const bool sendFile = FUZZ_MENU_LAYOUT == 3;
    const std::string path = sendFile ? setfile::sendPathIn(scratch.dir()) : setfile::menuPathIn(scratch.dir());
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    if (sendFile) {
        // Both kinds of model: the flag check differs.
        for (const char* model : {"QOR-600-4G", "QOR-M1-WIFI"}) {
            ModelChoice chosen;
            session::selectModel(chosen, catalogue::findOfferedModel(model));
            SendSession send;
            const SendGenTime* verify = size % 2 ? &send.lastGenTime : nullptr;
            if (setfile::loadSendFile(send.record, path, verify, setfile::expectedStructFlag(session::selectedModelId(chosen))).ok)
                (void)cli::sendRecordJson(send.record, RecordJsonOptions{true}).dump(-1, ' ', false,
                    nlohmann::ordered_json::error_handler_t::replace);
        }
    } else {
        CameraSession camera;
        if (setfile::readMenuFile(camera, path, FUZZ_MENU_LAYOUT).ok) {
            nlohmann::ordered_json j;
            switch (FUZZ_MENU_LAYOUT) {
            case MENU_LAYOUT_44: j = cli::menuRecordJson(camera.data44); break;
            case MENU_LAYOUT_60: j = cli::menuRecordJson(camera.data60); break;
            default: j = cli::menuRecordJson(camera.data68, camera.data68.byClockZone); break;
            }
            (void)j.dump();
        }
    }
    return 0;
}
