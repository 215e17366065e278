#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "setfile/record_text.h"

void cli::writeLine(std::FILE* stream, std::string_view line)
{
    // Paths keep their backslashes (Windows folders); control characters never reach the terminal.
    std::string shown = setfile::printable(line, true);
    shown += '\n';
    std::fwrite(shown.data(), 1, shown.size(), stream);
}

void cli::printProblem(std::string_view what, std::string_view why)
{
    std::string line = "trailcfg-cli: ";
    line += what;
    line += ": ";
    line += why;
    cli::writeLine(stderr, line);
}
