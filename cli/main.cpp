// trailcfg-cli: writes and inspects the camera's settings files from scripts.

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "base/diag.h"
#include "base/version.h"
#include "cli/commands.h"
#include "setfile/set_file.h"

namespace {

// A standard stream the caller closed is taken by /dev/null before anything else is opened,
// so no settings file can ever become descriptor 1 (and receive the printed paths). Standard
// output is opened for reading only: every write to it fails and is reported.
void occupyClosedStandardStreams()
{
#ifndef _WIN32
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int got = ::open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
        if (got >= 0 && got != fd) {
            ::dup2(got, fd);
            ::close(got);
        }
    }
#endif
}

#ifdef _WIN32
// The arguments in UTF-8, as every path in the program is: main's argv holds them in the ANSI
// code page, where a folder name that code page lacks (卡 on an English PC) cannot be said.
std::vector<std::string> utf8Arguments()
{
    std::vector<std::string> args;
    int argc = 0;
    wchar_t** wargv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!wargv)
        return args;
    for (int i = 0; i < argc; ++i) {
        const int n = WideCharToMultiByte(CP_UTF8, 0, wargv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string a(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
        if (n > 1)
            WideCharToMultiByte(CP_UTF8, 0, wargv[i], -1, a.data(), n, nullptr, nullptr);
        args.push_back(std::move(a));
    }
    LocalFree(wargv);
    return args;
}
#endif

// Exit code after the results were printed: output that could not be written is a failure.
int finishOutput(int code)
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int err = errno;
    if (flushed && !std::ferror(stdout))
        return code;
    cli::printProblem("standard output", "cannot write: " + (err ? cli::reason(std::strerror(err)) : std::string("write error")));
    return code == EXIT_OK ? EXIT_FILE_ERROR : code;
}


// The verbs, for the unknown-verb message and the completion script.
constexpr const char* kVerbs[] = {"models", "defaults", "show", "export", "check", "apply", "report", "diff"};

// The program's name as the user typed it, without its folder.
std::string programName(const char* argv0)
{
    const std::string path = argv0 && *argv0 ? argv0 : "trailcfg-cli";
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first word that is not an option, when it names no verb: say so and list the verbs.
bool unknownVerb(int argc, char** argv, const std::string& name)
{
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (!word.empty() && word[0] == '-')
            continue;
        for (const char* v : kVerbs)
            if (word == v)
                return false;
        std::string line = name + ": unknown command '" + word + "'; commands:";
        for (const char* v : kVerbs)
            line += std::string(" ") + v;
        cli::writeLine(stderr, line);
        cli::writeLine(stderr, "Run '" + name + " --help' for usage.");
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    std::vector<std::string> wideArgs = utf8Arguments();
    std::vector<char*> utf8Argv;
    for (std::string& a : wideArgs)
        utf8Argv.push_back(a.data());
    utf8Argv.push_back(nullptr);
    if (!wideArgs.empty()) {
        argc = static_cast<int>(wideArgs.size());
        argv = utf8Argv.data();
    }
    SetConsoleOutputCP(CP_UTF8);  // the results are UTF-8 (JSON)
#endif
    occupyClosedStandardStreams();
    // Ctrl-C or kill during a store: the temporary file goes, the old file stays.
    setfile::installSignalCleanup();
    const std::string name = programName(argc > 0 ? argv[0] : nullptr);
    CLI::App app{"Writes and inspects trail camera settings files (menu.dat, CFG.BIN)", name};
    app.require_subcommand(1);
    // Options of the tool (--verbose) work after the verb as well.
    app.fallthrough();
    app.set_version_flag("--version", std::string(TRAILCFG_VERSION));
    CliOptions options;
    app.add_flag("--verbose", options.verbose, "Print the file code's diagnostic lines on standard error");

    bool modelsJson = false;
    auto* models = app.add_subcommand("models", "List the camera model catalogue (series 2 first; \"offered\": the program has pages for it)");
    models->add_flag("--json", modelsJson, "Print JSON instead of a table");

    DefaultsArgs defaults;
    auto* def = app.add_subcommand("defaults", "Write the Default button's menu.dat (and CFG.BIN for wireless models) into DIR");
    def->add_option("--model", defaults.model, "Camera model name (case ignored)")->required();
    def->add_option("--clock", defaults.clock, "Clock to write, YYYY-MM-DDTHH:MM:SS (default: the PC's local time)");
    def->add_option("DIR", defaults.dir, "Output folder")->required();

    ShowArgs show;
    auto* sh = app.add_subcommand("show", "Decode a menu.dat or CFG.BIN into JSON (record members), with warnings");
    sh->add_option("--model", show.model, "Camera model the file is meant for (checks the file kind)");
    sh->add_flag("--reveal", show.reveal, "Show passwords instead of \"***\"");
    sh->add_option("FILE", show.file, "menu.dat or CFG.BIN; - for standard input")->required();

    ExportArgs exportArgs;
    auto* exp = app.add_subcommand("export", "Print a card folder's settings as a settings document (JSON)");
    exp->add_option("--model", exportArgs.model, "Camera model (default: the only one the files fit)");
    exp->add_flag("--reveal", exportArgs.reveal, "Write passwords instead of {\"env\": NAME} placeholders");
    exp->add_option("DIR", exportArgs.dir, "Card folder holding menu.dat (and CFG.BIN)")->required();

    CheckArgs check;
    auto* chk = app.add_subcommand("check", "Check a settings document as the pages would; one line per failure");
    chk->add_option("--clock", check.clock, "Clock the pages would show, YYYY-MM-DDTHH:MM:SS (default: now)");
    chk->add_option("FILE", check.file, "Settings document; - for standard input")->required();
    chk->add_option("--cards", check.cards, "Card table (CSV): check each row's values with the document");

    ApplyArgs apply;
    auto* app_ = app.add_subcommand("apply", "Write a settings document to one or more card folders");
    app_->add_option("--clock", apply.clock, "Clock to write, YYYY-MM-DDTHH:MM:SS (default: the PC's local time)");
    app_->add_flag("--fresh", apply.fresh,
                   "Start from the model's defaults on every card (default: from the card's own files, as the pages do)");
    app_->add_flag("--each-card", apply.eachCard,
                   "Wait for a card to be put in, write it, eject it and wait for the next, until Ctrl-C or "
                   "every row of --cards is written (cards already in a reader are not written)");
    app_->add_option("--cards", apply.cards,
                     "Card table (CSV): one row per card, a folder or card (label) column and its own values");
    app_->add_option("--log", apply.log, "Deployment record (CSV) to append one row per card to");
    app_->add_option("FILE", apply.file, "Settings document; - for standard input")->required();
    app_->add_option("DIR", apply.dirs, "Card folders (none with --cards or --each-card)");
    app_->callback([&apply] {
        if (apply.eachCard && !apply.dirs.empty())
            throw CLI::ValidationError("--each-card finds its cards itself: give no DIR");
    });

    ReportArgs report;
    auto* rep = app.add_subcommand("report", "Print a deployment record (apply --log) as one printable HTML page");
    rep->add_option("-o,--output", report.output, "Write the page to FILE (replaced whole) instead of standard output");
    rep->add_option("LOG", report.log, "Deployment record (CSV)")->required();

    DiffArgs diff;
    auto* dif = app.add_subcommand(
        "diff", "Print the settings that differ between two card folders or settings documents (exit 0 the same, "
                "1 different, 2 trouble)");
    dif->add_option("--model", diff.models,
                    "Camera model of the card folders (default: the only one their files fit); given twice, the "
                    "first for A, the second for B")
        ->expected(1)
        ->take_all();
    dif->add_option("A", diff.a, "Card folder or settings document; - for standard input")->required();
    dif->add_option("B", diff.b, "Card folder or settings document; - for standard input (one side only)")->required();

    if (unknownVerb(argc, argv, name))
        return EXIT_USAGE;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return finishOutput(EXIT_OK);
    } catch (const CLI::CallForAllHelp&) {
        std::printf("%s", app.help("", CLI::AppFormatMode::All).c_str());
        return finishOutput(EXIT_OK);
    } catch (const CLI::CallForVersion&) {
        std::printf("%s %s\n", name.c_str(), std::string(TRAILCFG_VERSION).c_str());
        return finishOutput(EXIT_OK);
    } catch (const CLI::ParseError& e) {
        // CLI11 quotes the arguments it did not take.
        cli::writeLine(stderr, name + ": " + e.what());
        cli::writeLine(stderr, "Run '" + name + " --help' for usage.");
        return EXIT_USAGE;
    }

    // Standard output carries the results; the file code's diagnostic lines go to standard
    // error with --verbose, nowhere otherwise.
    base::setDiagSink(options.verbose ? cli::verboseSink(stderr) : base::diagDiscardSink());

    // A document may name secrets in the environment: none of them ever ends up in a core file.
    if (*chk || *app_ || *dif)
        cli::keepSecretsOutOfCoreDumps();

    // Whatever a file or a document holds, the verb ends with a message and exit code 1, never
    // with an abort (and a core file).
    const auto run = [&]() -> int {
        if (*models)
            return cli::modelsCommand(modelsJson);
        if (*def)
            return cli::defaultsCommand(defaults);
        if (*sh)
            return cli::showCommand(show);
        if (*exp)
            return cli::exportCommand(exportArgs);
        if (*chk)
            return cli::checkCommand(check);
        if (*app_)
            return cli::applyCommand(apply);
        if (*rep)
            return cli::reportCommand(report);
        if (*dif)
            return cli::diffCommand(diff);
        return EXIT_USAGE;
    };
    try {
        return finishOutput(run());
    } catch (const std::exception& e) {
        cli::printProblem("error", e.what());
    } catch (...) {
        cli::printProblem("error", "unexpected failure");
    }
    return finishOutput(EXIT_FILE_ERROR);
}
