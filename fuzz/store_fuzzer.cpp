// The store path: load -> store -> load gives the same bytes. Byte 0 picks the file (0..2 the
// menu.dat layouts, 3 CFG.BIN) and the code page; the rest, zero-padded to the record size, is
// the file as found on the card. Checks: the raw store writes back exactly the bytes loaded;
// a record loaded by MenuFile_Read / setfile::loadSendFile, stored and loaded again is unchanged;
// no temporary file is left.

#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"
#include "setfile/set_file.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_store: %s\n", what);
    std::abort();
}

std::vector<std::uint8_t> readAll(const std::string& path)
{
    std::vector<std::uint8_t> out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::uint8_t buf[2048];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.insert(out.end(), buf, buf + n);
        std::fclose(f);
    }
    return out;
}

void checkNoDebris(const std::string& dir)
{
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++n;
    if (n != 1)
        fail("a store left a temporary file");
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
    fuzzsupport::reset(options >> 2);
    fuzzsupport::quiet();
    const int kind = options & 3;
    const fuzzsupport::Scratch scratch;
    if (!scratch.ok())
        return 0;
    const bool send = kind == 3;
    const int length = send ? static_cast<int>(sizeof(S_SEND_SET)) : setfile::menuRecordSize(kind);
    const std::string path = scratch.path(send ? "CFG.BIN" : "menu.dat");
    const std::vector<std::uint8_t> card = in.bytes(static_cast<std::size_t>(length));
    fuzzsupport::writeFile(path, card.data(), card.size());

    // Raw: the bytes loaded, stored, are the bytes on the card.
    std::vector<std::uint8_t> record(static_cast<std::size_t>(length));
    if (!setfile::loadRecord(path, record.data(), length).ok)
        fail("a file of the record size did not load");
    if (!setfile::storePath(path, record.data(), length).ok)
        fail("the store failed");
    if (readAll(path) != card)
        fail("load -> store changed the bytes on the card");
    checkNoDebris(scratch.dir());

    if (send) {
        S_SEND_SET raw;
        std::memcpy(&raw, record.data(), sizeof raw);
        S_SEND_SET loaded{};
        if (!setfile::loadSendFile(loaded, path, nullptr, raw.StructFlag).ok)
            fail("setfile::loadSendFile refused a record with its own flag");
        const S_SEND_SET first = loaded;
        if (!setfile::storeSendFile(loaded, path).ok)
            fail("setfile::storeSendFile failed");
        checkNoDebris(scratch.dir());
        if (!setfile::loadSendFile(loaded, path, nullptr, raw.StructFlag).ok)
            fail("the stored CFG.BIN did not load");
        if (std::memcmp(&first, &loaded, sizeof first) != 0)
            fail("CFG.BIN: load -> store -> load changed the record");
    } else {
        CameraSession camera;
        if (!setfile::readMenuFile(camera, path, kind).ok)
            fail("setfile::readMenuFile refused a file of the layout's size");
        if (!setfile::writeMenuFile(camera, path, kind).ok)  // stamps the flag word into the record
            fail("setfile::writeMenuFile failed");
        checkNoDebris(scratch.dir());
        const std::vector<std::uint8_t> first(setfile::menuRecord(camera, kind), setfile::menuRecord(camera, kind) + length);
        if (!setfile::readMenuFile(camera, path, kind).ok)
            fail("the stored menu.dat did not load");
        if (std::memcmp(first.data(), setfile::menuRecord(camera, kind), first.size()) != 0)
            fail("menu.dat: load -> store -> load changed the record");
    }
    return 0;
}
