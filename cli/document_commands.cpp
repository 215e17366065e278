// export, check and apply: the settings document against card folders.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "catalogue/cam_model.h"
#include "cli/commands.h"
#include "cli/each_card_command.h"
#include "setdoc/card_table.h"
#include "setdoc/card_write.h"
#include "setdoc/deploy_log.h"
#include "setdoc/set_doc_run.h"
#include "setfile/card_mounts.h"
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

}  // namespace

// The document from a file or standard input ("-"); nullopt after saying why (a key given
// twice is named with its path on to). A document too large to be a settings document is
// refused before it is parsed.
std::optional<SetDocJson> cli::readDocumentFile(const std::string& file, std::FILE* to)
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

namespace {

std::optional<LocalClock> clockOf(const std::optional<std::string>& text)
{
    if (!text)
        return setfile::localClockNow();
    auto c = cli::parseClock(*text);
    if (!c)
        cli::writeLine(stderr, "trailcfg-cli: --clock \"" + *text + "\" is not a valid date and time (YYYY-MM-DDTHH:MM:SS)");
    return c;
}

}  // namespace

// The model of a card folder when the caller names none: the only offered model whose files
// fit what is there (menu.dat's size, CFG.BIN present or not, and its flag word). Else, after
// saying why, exitCode is 1 for files missing, unreadable or fitting no model, 2 when several fit
// (the caller has to choose with --model).
std::optional<std::uint16_t> cli::modelOfCardFolder(const std::string& dir, int& exitCode)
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

namespace {


// The card table at file, read for doc; nullopt after saying why (to standard error for a file
// that cannot be read, else each problem on to). Nothing is written for a table with a problem.
std::optional<S_CARD_TABLE> readCards(const std::string& file, const SetDocJson& doc, const LocalClock& now,
                                      std::FILE* to)
{
    if (const std::string problem = cli::pathProblem(file, false); !problem.empty()) {
        say(file, problem == "is a folder, not a settings file" ? std::string("is a folder, not a card table") : problem);
        return std::nullopt;
    }
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(std::filesystem::u8path(file), ec);
    if (!ec && bytes > CARD_TABLE_MAX_BYTES) {
        say(file, "card tables are small; this one is " + std::to_string(bytes / (1024 * 1024)) + " MB (at most " +
                      std::to_string(CARD_TABLE_MAX_BYTES / (1024 * 1024)) + " MB)");
        return std::nullopt;
    }
    std::ifstream in(std::filesystem::u8path(file), std::ios::binary);
    std::string text;
    if (!in || (text.assign(std::istreambuf_iterator<char>(in), {}), in.bad())) {
        say(file, "cannot be read");
        return std::nullopt;
    }
    if (text.size() > CARD_TABLE_MAX_BYTES) {
        say(file, "card tables are small; this one is over " + std::to_string(CARD_TABLE_MAX_BYTES / (1024 * 1024)) + " MB");
        return std::nullopt;
    }
    S_CARD_TABLE table = setdoc::readCardTable(text, file, doc, now);
    if (!table.errors.empty()) {
        for (const std::string& e : table.errors)
            cli::writeLine(to, to == stderr ? "trailcfg-cli: " + e : e);
        return std::nullopt;
    }
    return table;
}

// A row's document checked: its own issues (not the document's), each as
// "cards.csv row 3, column camera/Serial Number/value: ..." with "warning: " where it is one.
std::vector<std::string> rowIssueLines(const std::string& file, const S_CARD_ROW& row, const SetDocIssues& issues,
                                       bool warnings)
{
    std::vector<std::string> lines;
    for (const S_SET_DOC_ISSUE& i : issues)
        if (i.warning == warnings)
            lines.push_back(file + " " + setdoc::cardIssuePlace(row, i.path) + ": " + (i.warning ? "warning: " : "") +
                            i.message);
    return lines;
}

std::string modelNameIn(const SetDocJson& doc)
{
    return std::string(catalogue::modelNameOf(setdoc::modelOf(doc)));
}

// One card to write: where, with which document, and what is already known to be wrong.
struct S_APPLY_CARD {
    std::string folder;                // empty when no card was found for the row
    std::optional<S_VOLUME_ID> card;   // the volume mounted on folder when the run began
    std::string label;                 // as the row names the card (by label), else empty
    std::string where;                 // the row's folder or label as it gives it
    int number = 0;                    // the row's number in the card table
    const SetDocJson* doc = nullptr;
    SetDocJson values = SetDocJson::object();
    std::string error;                 // the row's failure, found before writing
};

// The card with label among the mounted ones: its folder, or why there is none.
std::string folderLabelled(const std::vector<S_CARD_MOUNT>& mounts, const std::string& label, std::string& folder)
{
    const std::vector<S_CARD_MOUNT> found = setfile::cardsLabelled(mounts, label);
    if (found.size() == 1) {
        folder = found[0].root;
        return {};
    }
    if (found.empty())
        return "no card labelled " + label + " is in a reader";
    std::string roots;
    for (const S_CARD_MOUNT& m : found)
        roots += (roots.empty() ? "" : ", ") + m.root;
    return std::to_string(found.size()) + " cards labelled " + label + " are in readers (" + roots +
           "); name the folder in a folder column instead";
}

}  // namespace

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
        model = cli::modelOfCardFolder(args.dir, noModel);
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
    const auto doc = cli::readDocumentFile(args.file, stdout);
    if (!doc)
        return EXIT_FILE_ERROR;
    // Warnings name values the pages would leave out; only errors fail the check.
    const SetDocIssues issues = setdoc::checkDocument(*doc, *clock);
    printIssues(stdout, issues);
    if (setdoc::hasErrors(issues))
        return EXIT_FILE_ERROR;
    if (!args.cards)
        return EXIT_OK;
    const auto table = readCards(*args.cards, *doc, *clock, stdout);
    if (!table)
        return EXIT_FILE_ERROR;
    bool failed = false;
    for (const S_CARD_TABLE::Row& r : table->rows) {
        const S_CARD_ROW row = setdoc::cardRow(*table, r, *doc);
        for (const std::string& e : row.errors)
            cli::writeLine(stdout, *args.cards + " " + e);
        failed = failed || !row.errors.empty();
        const SetDocIssues own = setdoc::rowOnlyIssues(setdoc::checkDocument(row.doc, *clock), issues);
        for (bool warnings : {false, true})
            for (const std::string& line : rowIssueLines(*args.cards, row, own, warnings))
                cli::writeLine(stdout, line);
        failed = failed || setdoc::hasErrors(own);
    }
    return failed ? EXIT_FILE_ERROR : EXIT_OK;
}

S_CARD_WRITE_RESULT cli::writeCardFolder(const SetDocJson& doc, const LocalClock& clock, const std::string& dir,
                                         SetDocStart start, const std::optional<S_VOLUME_ID>& card)
{
    S_CARD_WRITE_RESULT result;
    // A card pulled out is named as such (by writeCard), before whatever its empty folder is.
    if (!card || setfile::volumeOf(dir) == card)
        result.error = cli::pathProblem(dir, true);
    if (!result.error.empty()) {
        result.volume = setfile::volumeOf(dir);
        if (result.volume)
            result.label = setdoc::cardLabelAt(result.volume->root);
        return result;
    }
    result = setdoc::writeCard(doc, clock, dir, start, card);
    printIssues(stderr, result.warnings, dir + ": ");
    // The pair was tried: each file's state on standard error, the card's on its line.
    if (result.pairTried)
        cli::reportPair(result.pair);
    return result;
}

S_DEPLOY_LOG_ROW cli::deployLogRow(const LocalClock& when, const std::string& document, const std::string& label,
                                   const std::string& folder, const SetDocJson& cardDoc, const SetDocJson& values,
                                   const S_CARD_WRITE_RESULT& result)
{
    S_DEPLOY_LOG_ROW row;
    row.time = setdoc::deployLogTime(when);
    row.card = label.empty() ? result.label : label;
    row.serial = result.volume ? result.volume->serial : std::string();
    row.folder = folder;
    row.model = modelNameIn(cardDoc);
    row.document = document;
    row.values = values.dump(-1, ' ', false, SetDocJson::error_handler_t::replace);
    row.menuSha256 = result.menuSha256;
    row.cfgSha256 = result.cfgSha256;
    row.result = result.error.empty() ? std::string("ok") : result.error;
    return row;
}

int cli::applyCommand(const ApplyArgs& args)
{
    if (args.cards && !args.dirs.empty()) {
        cli::writeLine(stderr, "trailcfg-cli: apply: with --cards the card table names the folders; give no DIR");
        return EXIT_USAGE;
    }
    if (!args.cards && !args.eachCard && args.dirs.empty()) {
        cli::writeLine(stderr, "trailcfg-cli: apply: name the card folders (DIR ...) or a card table (--cards)");
        cli::writeLine(stderr, "Run 'trailcfg-cli --help' for usage.");
        return EXIT_USAGE;
    }
    const auto clock = clockOf(args.clock);
    if (!clock)
        return EXIT_USAGE;
    // The folders that are cards now (a volume is mounted on them): a card pulled out while the
    // document is read leaves an empty folder on the computer's own disk, never to be written.
    std::vector<S_APPLY_CARD> cards;
    for (const std::string& dir : args.dirs) {
        S_APPLY_CARD card;
        card.folder = dir;
        card.card = setfile::volumeMountedAt(dir);
        cards.push_back(std::move(card));
    }
    const auto doc = cli::readDocumentFile(args.file, stderr);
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
    // Each row of a card table is its own document; a row in error fails alone.
    std::optional<S_CARD_TABLE> table;
    std::vector<SetDocJson> rowDocs;
    if (args.cards) {
        table = readCards(*args.cards, *doc, *clock, stderr);
        if (!table) {
            say(*args.cards, "nothing written");
            return EXIT_FILE_ERROR;
        }
        const std::vector<S_CARD_MOUNT> mounts = table->byLabel ? setfile::cardMounts() : std::vector<S_CARD_MOUNT>();
        rowDocs.reserve(table->rows.size());
        for (const S_CARD_TABLE::Row& r : table->rows) {
            S_CARD_ROW row = setdoc::cardRow(*table, r, *doc);
            S_APPLY_CARD card;
            card.values = row.values;
            card.where = row.where;
            card.number = row.number;
            std::vector<std::string> errors;
            for (const std::string& e : row.errors)
                errors.push_back(*args.cards + " " + e);
            if (row.errors.empty()) {
                const SetDocIssues own = setdoc::rowOnlyIssues(setdoc::checkDocument(row.doc, *clock), issues);
                errors = rowIssueLines(*args.cards, row, own, false);
            }
            if (!row.where.empty() && !args.eachCard) {
                if (!table->byLabel)
                    card.folder = row.where;
                else if (std::string why = folderLabelled(mounts, row.where, card.folder); !why.empty())
                    errors.insert(errors.begin(), *args.cards + " row " + std::to_string(row.number) + ": " + why);
                card.label = table->byLabel ? row.where : std::string();
            }
            if (!errors.empty()) {
                // The first problem on the card's line; when there are more, all of them on
                // standard error.
                card.error = errors.front();
                if (errors.size() > 1) {
                    card.error += " (and " + std::to_string(errors.size() - 1) + " more on standard error)";
                    for (const std::string& e : errors)
                        cli::writeLine(stderr, "trailcfg-cli: " + e);
                }
            }
            if (!card.folder.empty())
                card.card = setfile::volumeMountedAt(card.folder);
            rowDocs.push_back(std::move(row.doc));
            card.doc = &rowDocs.back();
            cards.push_back(std::move(card));
        }
    }
    // Each card starts from its own files, unless --fresh.
    const SetDocStart start = args.fresh ? SetDocStart::Defaults : SetDocStart::Card;
    if (args.eachCard) {
        S_EACH_CARD_VALUES values;
        values.document = args.file;
        if (table) {
            values.table = *args.cards;
            values.byLabel = table->byLabel;
            for (std::size_t i = 0; i < cards.size(); ++i)
                values.rows.push_back({cards[i].number, cards[i].where, rowDocs[i], cards[i].values, cards[i].error});
        } else {
            values.rows.push_back({0, std::string(), *doc, SetDocJson::object(), std::string()});
        }
        return cli::eachCardCommand(values, args.clock ? clock : std::nullopt, start, args.log);
    }
    int code = EXIT_OK;
    bool logging = args.log.has_value();
    int written = 0;
    const std::string total = std::to_string(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const S_APPLY_CARD& card = cards[i];
        const SetDocJson& cardDoc = card.doc ? *card.doc : *doc;
        S_CARD_WRITE_RESULT result;
        result.error = card.error;
        if (result.error.empty()) {
            result = cli::writeCardFolder(cardDoc, *clock, card.folder, start, card.card);
        } else if (!card.folder.empty()) {
            result.volume = setfile::volumeOf(card.folder);
            if (result.volume)
                result.label = setdoc::cardLabelAt(result.volume->root);
        }
        const std::string label = !card.label.empty() ? card.label : result.label;
        std::string line = "[" + std::to_string(i + 1) + "/" + total + "] " + (label.empty() ? "-" : label) + "  " +
                           (card.folder.empty() ? "-" : card.folder) + "  ";
        if (result.error.empty()) {
            ++written;
            line += "ok ";
            for (const std::string& f : result.written)
                line += " " + f;
        } else {
            code = EXIT_FILE_ERROR;
            line += "failed  " + result.error;
        }
        cli::writeLine(stdout, line);
        std::fflush(stdout);
        // The record gets the card as soon as it is done: a crash later loses no finished card.
        if (logging) {
            const S_DEPLOY_LOG_ROW row = cli::deployLogRow(args.clock ? *clock : setfile::localClockNow(), args.file,
                                                           label, card.folder, cardDoc, card.values, result);
            if (const std::string why = setdoc::appendDeployLog(*args.log, {row}); !why.empty()) {
                cli::writeLine(stderr, "trailcfg-cli: " + why + " (the deployment record lacks this card and those after it)");
                logging = false;
                code = EXIT_FILE_ERROR;
            }
        }
    }
    cli::writeLine(stdout, std::to_string(written) + " written, " + std::to_string(cards.size() - written) + " failed");
    return code;
}
