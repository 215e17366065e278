// The CLI's show: its own checks (size, layout against --model, StructFlag, marker bit) and
// its JSON, on a file of any size. Byte 0: bit 0 the code page, bit 1 --reveal, the rest
// the --model choice (0: none, else an offered model); byte 1 picks the file name; the rest
// is the file. Standard output goes to /dev/null; the failure lines stay on standard error
// (libFuzzer reports there too).

#include "cli/commands.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quiet();
    fuzzsupport::discardStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Input in(data, size);
    const std::uint8_t options = in.byte();
    const std::uint8_t name = in.byte();
    fuzzsupport::reset(options);
    fuzzsupport::quiet();
    const fuzzsupport::Scratch scratch;
    if (!scratch.ok())
        return 0;
    ShowArgs args;
    args.reveal = (options & 2) != 0;
    const int modelChoice = (options >> 2) % (catalogue::modelCount(CAM_OFFERED_SERIES) + 1);
    if (modelChoice > 0)
        args.model = std::string(catalogue::modelName(CAM_OFFERED_SERIES, modelChoice - 1));
    static const char* kNames[] = {"menu.dat", "CFG.BIN", "x", "settings.bin"};
    args.file = scratch.path(kNames[name % 4]);
    fuzzsupport::writeFile(args.file, in.rest(), in.restSize());
    const int code = cli::showCommand(args);
    if (code != EXIT_OK && code != EXIT_FILE_ERROR && code != EXIT_USAGE)
        std::abort();
    std::fflush(stdout);
    return 0;
}
