#pragma once
// The verbs of trailcfg-cli. Each returns the process exit code: 0 success, 1 a file or
// record problem (one line on standard error names the file and the reason), 2 a usage error.

#include <optional>
#include <string>

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FILE_ERROR = 1;
inline constexpr int EXIT_USAGE = 2;

struct CliOptions {
    bool verbose = false;  // core diagnostics on standard error
};

int Cli_Models(bool json);

struct DefaultsArgs {
    std::string model;
    std::optional<std::string> clock;  // YYYY-MM-DDTHH:MM:SS, else the PC's local time
    std::string dir;
};
int Cli_Defaults(const DefaultsArgs& args);

struct ShowArgs {
    std::optional<std::string> model;
    bool reveal = false;
    std::string file;
};
int Cli_Show(const ShowArgs& args);

// Selects an offered model by its exact name; prints the usage error and the known names when none.
bool Cli_SelectModel(const std::string& name);
