#include <array>
#include <string_view>

#include "cli/commands.h"

namespace {

// The file code's lines a user can act on: which file was opened or not, a size that does not
// fit. The record dumps and the pages' tracing lines stay out.
constexpr std::array<std::string_view, 3> kMeaningful = {
    "Open file - ",
    "File szie",
    "iGetFileSize",
};

}  // namespace

DiagSink cli::verboseSink(std::FILE* stream)
{
    const DiagSink out = base::diagStreamSink(stream);
    return [out](DiagTopic topic, std::string_view text) {
        if (topic != DiagTopic::File)
            return;
        for (std::string_view prefix : kMeaningful)
            if (text.substr(0, prefix.size()) == prefix) {
                out(topic, text);
                return;
            }
    };
}
