// export, check and apply: the settings document against card folders.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "catalogue/cam_model.h"
#include "cli/commands.h"
#include "cli/each_card_command.h"
#include "setdoc/set_doc_run.h"
#include "setfile/card_volume.h"
#include "setfile/local_clock.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"

namespace {

void say(const std::string& what, const std::string& why) { cli::printProblem(what, why); }

void printIssues(std::FILE* to, const SetDocIssues& issues, const std::string& prefix = std::string())
{
    for (const S_SET_DOC_ISSUE& i : issues)
        cli::writeLine(to, prefix + (i.path.empty() ? "/" : i.path) + ": " + (i.warning ? "warning: " : "") + i.message);
}

// Reads in up to SET_DOC_MAX_BYTES into text; the bytes beyond are counted, not kept (up to a
// gigabyte: an endless stream is refused as soon as that much has come). Returns the count.
std::uint64_t readBounded(std::istream& in, std::string& text)
{
    constexpr std::uint64_t kCountUpTo = 1024 * SET_DOC_MAX_BYTES;
    std::uint64_t total = 0;
    char buf[65536];
    while (total < kCountUpTo) {
        in.read(buf, sizeof buf);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0)
            break;
        if (total < SET_DOC_MAX_BYTES + 1)
            text.append(buf, std::min<std::size_t>(got, SET_DOC_MAX_BYTES + 1 - total));
        total += got;
    }
    return total;
}

// The document from a file or standard input ("-"); nullopt after saying why (a key given
// twice is named with its path on to). A document too large to be a settings document is
// refused before it is parsed.
std::optional<SetDocJson> readDocument(const std::string& file, std::FILE* to)
{
    std::string text;
    std::uint64_t size = 0;
    if (file == "-") {
        size = readBounded(std::cin, text);
    } else {
        if (const std::string problem = cli::pathProblem(file, false); !problem.empty()) {
            say(file, problem);
            return std::nullopt;
        }
        std::error_code ec;
        if (const auto bytes = std::filesystem::file_size(std::filesystem::u8path(file), ec); !ec) {
            if (std::string tooLarge = setdoc::tooLargeText(bytes); !tooLarge.empty()) {
                say(file, tooLarge);
                return std::nullopt;
            }
        }
        std::ifstream in(std::filesystem::u8path(file), std::ios::binary);
        if (!in) {
            say(file, "cannot be read");
            return std::nullopt;
        }
        size = readBounded(in, text);
        if (in.bad()) {
            say(file, "cannot be read");
            return std::nullopt;
        }
    }
    if (std::string tooLarge = setdoc::tooLargeText(size); !tooLarge.empty()) {
        say(file == "-" ? "standard input" : file, tooLarge);
        return std::nullopt;
    }
    S_SET_DOC_PARSED parsed = setdoc::parseDocument(text);
    if (parsed.issues.size() == 1 && parsed.issues[0].path.empty()) {
        say(file == "-" ? "standard input" : file, parsed.issues[0].message);
        return std::nullopt;
    }
    if (!parsed.issues.empty()) {
        printIssues(to, parsed.issues);
        return std::nullopt;
    }
    return std::move(parsed.doc);
}

std::optional<LocalClock> clockOf(const std::optional<std::string>& text)
{
    if (!text)
        return setfile::localClockNow();
    auto c = cli::parseClock(*text);
    if (!c)
        cli::writeLine(stderr, "trailcfg-cli: --clock \"" + *text + "\" is not a valid date and time (YYYY-MM-DDTHH:MM:SS)");
    return c;
}

// The model of a card folder when the caller names none: the only offered model whose files
// fit what is there (menu.dat's size, CFG.BIN present or not, and its flag word). Else, after
// saying why, exitCode is 1 for files missing, unreadable or fitting no model, 2 when several fit
// (the caller has to choose with --model).
std::optional<std::uint16_t> modelOfFolder(const std::string& dir, int& exitCode)
{
    const int layout = setfile::menuLayoutOfSize(setfile::fileSize(setfile::menuPathIn(dir)));
    const std::int32_t cfgSize = setfile::fileSize(setfile::sendPathIn(dir));
    S_SEND_SET cfg{};
    const bool hasCfg = cfgSize == static_cast<std::int32_t>(sizeof cfg) && setfile::loadRecord(setfile::sendPathIn(dir), &cfg, sizeof cfg).ok;
    std::vector<std::uint16_t> fit;
    std::string names;
    for (int i = 0; i < catalogue::modelCount(CAM_OFFERED_SERIES); ++i) {
        const auto id = static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + i);
        if (catalogue::menuLayoutOf(id) != layout || catalogue::hasSendFile(id) != hasCfg)
            continue;
        if (hasCfg && setfile::expectedStructFlag(id) != cfg.StructFlag)
            continue;
        fit.push_back(id);
        names += " " + std::string(catalogue::modelName(CAM_OFFERED_SERIES, i));
    }
    if (fit.size() == 1)
        return fit[0];
    exitCode = layout >= 0 && !fit.empty() ? EXIT_USAGE : EXIT_FILE_ERROR;
    if (layout < 0)
        say(dir, "has no menu.dat this program can read; name the model with --model");
    else if (fit.empty())
        say(dir, "its files fit no offered model; name the model with --model");
    else
        say(dir, "its files fit several models; name one with --model:" + names);
    return std::nullopt;
}

}  // namespace

std::optional<SetDocJson> cli::readDocumentFile(const std::string& file, std::FILE* issuesTo)
{
    return readDocument(file, issuesTo);
}

std::optional<std::uint16_t> cli::modelOfCardFolder(const std::string& dir, int& exitCode)
{
    return modelOfFolder(dir, exitCode);
}

int cli::exportCommand(const ExportArgs& args)
{
    std::optional<std::uint16_t> model;
    if (args.model) {
        ModelChoice chosen;
        if (!cli::selectModel(chosen, *args.model))
            return EXIT_USAGE;
        model = session::selectedModelId(chosen);
    }
    if (const std::string problem = cli::pathProblem(args.dir, true); !problem.empty()) {
        say(args.dir, problem);
        return EXIT_FILE_ERROR;
    }
    int noModel = EXIT_FILE_ERROR;
    if (!model)
        model = modelOfFolder(args.dir, noModel);
    if (!model)
        return noModel;
    const S_SET_DOC_EXPORT out = setdoc::exportDocument(args.dir, *model, args.reveal);
    if (!out.error.empty()) {
        cli::writeLine(stderr, "trailcfg-cli: " + out.error);
        return EXIT_FILE_ERROR;
    }
    std::printf("%s\n", out.doc.dump(2, ' ', false, SetDocJson::error_handler_t::replace).c_str());
    return EXIT_OK;
}

int cli::checkCommand(const CheckArgs& args)
{
    const auto clock = clockOf(args.clock);
    if (!clock)
        return EXIT_USAGE;
    const auto doc = readDocument(args.file, stdout);
    if (!doc)
        return EXIT_FILE_ERROR;
    // Warnings name values the pages would leave out; only errors fail the check.
    const SetDocIssues issues = setdoc::checkDocument(*doc, *clock);
    printIssues(stdout, issues);
    return setdoc::hasErrors(issues) ? EXIT_FILE_ERROR : EXIT_OK;
}

std::string cli::applyToCard(const SetDocJson& doc, const LocalClock& clock, const std::string& dir, SetDocStart start,
                             const std::optional<S_VOLUME_ID>& card)
{
    if (card && setfile::volumeOf(dir) != card) {
        std::string name = card->root.substr(card->root.find_last_of("/\\") + 1);
        return setfile::cardGoneText(name.empty() ? card->root : name, CardButton::Apply, UI_LANGUAGE_ENGLISH) +
               " (nothing written)";
    }
    std::string why = cli::pathProblem(dir, true);
    if (why.empty()) {
        SetFileFolderLock lock(dir);
        SetDocIssues warnings;
        SetFilePairResult files;
        why = lock.held() ? setdoc::applyDocument(doc, clock, dir, start, &warnings, &files) : lock.error();
        printIssues(stderr, warnings, dir + ": ");
        // The pair was tried: each file's state on standard error, the card's on its line.
        if (!why.empty() && !files.files.empty()) {
            cli::reportPair(files);
            why = cli::pairSummary(files);
        }
    }
    return why;
}

int cli::applyCommand(const ApplyArgs& args)
{
    const auto clock = clockOf(args.clock);
    if (!clock)
        return EXIT_USAGE;
    // The folders that are cards now (a volume is mounted on them): a card pulled out while the
    // document is read leaves an empty folder on the computer's own disk, never to be written.
    std::vector<std::optional<S_VOLUME_ID>> cards;
    for (const std::string& dir : args.dirs)
        cards.push_back(setfile::volumeMountedAt(dir));
    const auto doc = readDocument(args.file, stderr);
    if (!doc) {
        say(args.file, "nothing written");
        return EXIT_FILE_ERROR;
    }
    // Nothing is written for a document with errors.
    const SetDocIssues issues = setdoc::checkDocument(*doc, *clock);
    if (setdoc::hasErrors(issues)) {
        printIssues(stderr, issues);
        say(args.file, "nothing written");
        return EXIT_FILE_ERROR;
    }
    // Each card starts from its own files, unless --fresh.
    const SetDocStart start = args.fresh ? SetDocStart::Defaults : SetDocStart::Card;
    if (args.eachCard)
        return cli::eachCardCommand(*doc, args.clock ? clock : std::nullopt, start);
    int code = EXIT_OK;
    for (std::size_t i = 0; i < args.dirs.size(); ++i) {
        const std::string& dir = args.dirs[i];
        const std::string why = cli::applyToCard(*doc, *clock, dir, start, cards[i]);
        // "ok" on standard output; a failure, like every other error, on standard error.
        if (why.empty()) {
            cli::writeLine(stdout, dir + ": ok");
            std::fflush(stdout);
        } else {
            say(dir, why);
            code = EXIT_FILE_ERROR;
        }
    }
    return code;
}
