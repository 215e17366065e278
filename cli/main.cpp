// trailcfg-cli: writes and inspects the camera's settings files from scripts.

#include <CLI/CLI.hpp>
#include <cstdio>

#include "base/diag.h"
#include "cli/commands.h"

int main(int argc, char** argv)
{
    CLI::App app{"trailcfg-cli: writes and inspects trail camera settings files (menu.dat, CFG.BIN)"};
    app.require_subcommand(1);
    CliOptions options;
    app.add_flag("--verbose", options.verbose, "Print the diagnostic lines of the file code on standard error");

    bool modelsJson = false;
    auto* models = app.add_subcommand("models", "List the camera model catalogue (series 2 first)");
    models->add_flag("--json", modelsJson, "Print JSON instead of a table");

    DefaultsArgs defaults;
    auto* def = app.add_subcommand("defaults", "Write the Default button's menu.dat (and CFG.BIN for wireless models) into DIR");
    def->add_option("--model", defaults.model, "Camera model name, exactly as the catalogue spells it")->required();
    def->add_option("--clock", defaults.clock, "Clock to write, YYYY-MM-DDTHH:MM:SS (default: the PC's local time)");
    def->add_option("DIR", defaults.dir, "Output folder")->required();

    ShowArgs show;
    auto* sh = app.add_subcommand("show", "Decode a menu.dat or CFG.BIN into JSON");
    sh->add_option("--model", show.model, "Camera model the file is meant for (checks the file kind)");
    sh->add_flag("--reveal", show.reveal, "Show passwords instead of \"***\"");
    sh->add_option("FILE", show.file, "menu.dat or CFG.BIN")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return EXIT_OK;
    } catch (const CLI::CallForAllHelp&) {
        std::printf("%s", app.help("", CLI::AppFormatMode::All).c_str());
        return EXIT_OK;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "trailcfg-cli: %s\nRun 'trailcfg-cli --help' for usage.\n", e.what());
        return EXIT_USAGE;
    }

    // Standard output carries the results; the file code's diagnostic lines go to standard
    // error with --verbose, nowhere otherwise.
    Diag_SetSink(options.verbose ? Diag_StreamSink(stderr) : Diag_DiscardSink());

    if (*models)
        return Cli_Models(modelsJson);
    if (*def)
        return Cli_Defaults(defaults);
    if (*sh)
        return Cli_Show(show);
    return EXIT_USAGE;
}
