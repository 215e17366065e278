#include <array>
#include <string_view>

#include "cli/commands.h"

namespace {

// The file code's lines a user can act on: which file was opened or not, a size that does not
// fit, a folder that could not be locked, a store written in place. The record dumps and the
// pages' tracing lines stay out.
constexpr std::array<std::string_view, 5> kMeaningful = {
    "Open file - ", "File szie", "No lock on ", "No room for a temporary file", "iGetFileSize",
};

}  // namespace

DiagSink Cli_VerboseSink(std::FILE* stream)
{
    const DiagSink out = Diag_StreamSink(stream);
    return [out](std::string_view text) {
        for (std::string_view prefix : kMeaningful)
            if (text.substr(0, prefix.size()) == prefix) {
                out(text);
                return;
            }
    };
}
