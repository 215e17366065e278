#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "setfile/record_text.h"

void Cli_Line(std::FILE* stream, std::string_view line)
{
    // Paths keep their backslashes (Windows folders); control characters never reach the terminal.
    std::string shown = RecordText_Printable(line, true);
    shown += '\n';
    std::fwrite(shown.data(), 1, shown.size(), stream);
}

void Cli_Say(std::string_view what, std::string_view why)
{
    std::string line = "trailcfg-cli: ";
    line += what;
    line += ": ";
    line += why;
    Cli_Line(stderr, line);
}
