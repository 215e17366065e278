// The settings document, end to end. The input is the document (its length's parity picks
// the record code page). What must hold, not only "no crash":
//   - a document that passes check applies to an empty card folder;
//   - the card it wrote exports, the export printed and read back parses without an issue
//     and passes check;
//   - the export applied onto the same card writes the same bytes;
//   - the CLI's verbs agree: check exits 0, apply writes the same bytes into another folder,
//     export of that folder exits 0;
//   - a card the CLI's defaults wrote for the document's model exports and takes the
//     document as well.
//   - parse and check never throw: every fault of a document is an issue with its path.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <fstream>
#include <iterator>

#include "cli/commands.h"
#include "fuzz/fuzz_support.h"
#include "setdoc/set_doc_run.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"

namespace {

constexpr const char* kClockText = "2026-03-04T05:06:07";

[[noreturn]] void fail(const std::string& what, const SetDocIssues& issues = {})
{
    std::fprintf(stderr, "fuzz_document: %s\n", what.c_str());
    for (const S_SET_DOC_ISSUE& i : issues)
        std::fprintf(stderr, "  %s: %s%s\n", i.path.c_str(), i.warning ? "warning: " : "", i.message.c_str());
    std::abort();
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes of menu.dat and CFG.BIN in folder ("" for a file that is not there).
struct CardFiles {
    std::string menu, cfg;
    bool operator==(const CardFiles&) const = default;
};

CardFiles cardFiles(const std::string& folder)
{
    return {readAll(setfile::menuPathIn(folder)), readAll(setfile::sendPathIn(folder))};
}

void sameFiles(const CardFiles& a, const CardFiles& b, const char* what)
{
    if (a.menu != b.menu)
        fail(std::string(what) + ": menu.dat differs");
    if (a.cfg != b.cfg)
        fail(std::string(what) + ": CFG.BIN differs");
}

// Standard error to /dev/null while the CLI's verbs print warnings and "folder: ok" lines
// (a failure line of this target comes after, with standard error back).
class QuietStderr {
public:
    QuietStderr() : m_saved(::dup(2))
    {
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 2);
            ::close(null);
        }
    }
    ~QuietStderr()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, 2);
            ::close(m_saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved;
};

// The document when the parser and check accept it. Neither may throw: a fault of the
// document is an issue naming its path.
std::optional<SetDocJson> acceptedDocument(const std::string& text, const LocalClock& now)
{
    try {
        S_SET_DOC_PARSED parsed = setdoc::parseDocument(text);
        if (!parsed.issues.empty())
            return std::nullopt;
        if (setdoc::hasErrors(setdoc::checkDocument(parsed.doc, now)))
            return std::nullopt;
        return std::move(parsed.doc);
    } catch (const std::exception& e) {
        fail(std::string("parse or check threw: ") + e.what());
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quiet();
    // The CLI's export prints the document and apply prints "folder: ok".
    fuzzsupport::discardStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::reset(static_cast<std::uint8_t>(size));
    fuzzsupport::quiet();
    const std::optional<LocalClock> clock = cli::parseClock(kClockText);
    if (!clock)
        fail("the fixed clock does not parse");
    const LocalClock now = *clock;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<SetDocJson> doc = acceptedDocument(text, now);
    // FUZZ_DOCUMENT_TRACE=1: one line per input, whether check passed (to see what a corpus reaches).
    static const bool trace = std::getenv("FUZZ_DOCUMENT_TRACE") != nullptr;
    if (trace)
        std::fprintf(stderr, "fuzz_document: %s\n", doc ? "check passes" : "refused");
    if (!doc)
        return 0;

    const fuzzsupport::Scratch scratch;
    if (!scratch.ok())
        return 0;
    const std::string card = scratch.path("card"), cliCard = scratch.path("cli"), defaultsCard = scratch.path("defaults");
    for (const std::string& dir : {card, cliCard, defaultsCard})
        ::mkdir(dir.c_str(), 0700);

    // Check passed: apply must write the card.
    const std::uint16_t model = setdoc::modelOf(*doc);
    const std::string modelName(catalogue::modelName(CAM_OFFERED_SERIES, model - CAM_OFFERED_SERIES * 256));
    SetDocIssues warnings;
    if (const std::string why = setdoc::applyDocument(*doc, now, card, SetDocStart::Card, &warnings); !why.empty())
        fail("check passed, apply failed: " + why, warnings);
    const CardFiles written = cardFiles(card);
    if (written.menu.empty() || written.cfg.empty() != !catalogue::hasSendFile(model))
        fail("apply did not write the model's files");

    // The card exports; the export, as the CLI prints it, reads back and passes check.
    const S_SET_DOC_EXPORT exported = setdoc::exportDocument(card, model, true);
    if (!exported.error.empty())
        fail("the written card does not export: " + exported.error);
    const std::string printed = exported.doc.dump(2, ' ', false, SetDocJson::error_handler_t::replace);
    S_SET_DOC_PARSED reparsed = setdoc::parseDocument(printed);
    if (!reparsed.issues.empty())
        fail("the export does not parse:\n" + printed, reparsed.issues);
    if (const SetDocIssues issues = setdoc::checkDocument(reparsed.doc, now); setdoc::hasErrors(issues))
        fail("the export does not pass check:\n" + printed, issues);

    // The export applied onto the card it came from changes no byte.
    if (const std::string why = setdoc::applyDocument(reparsed.doc, now, card); !why.empty())
        fail("the export does not apply onto its card: " + why);
    sameFiles(written, cardFiles(card), "the export applied onto its own card");

    // The CLI's verbs on the same document.
    const std::string file = scratch.path("doc.json");
    fuzzsupport::writeFile(file, data, size);
    int code = 0;
    {
        const QuietStderr quiet;
        CheckArgs check;
        check.clock = kClockText;
        check.file = file;
        code = cli::checkCommand(check);
    }
    if (code != EXIT_OK)
        fail("trailcfg-cli check exits " + std::to_string(code) + " where check passed");
    ApplyArgs apply;
    apply.clock = kClockText;
    apply.file = file;
    apply.dirs = {cliCard};
    {
        const QuietStderr quiet;
        code = cli::applyCommand(apply);
    }
    if (code != EXIT_OK)
        fail("trailcfg-cli apply exits " + std::to_string(code));
    sameFiles(written, cardFiles(cliCard), "trailcfg-cli apply against apply");
    ExportArgs exportArgs;
    exportArgs.model = modelName;  // several models share a layout without CFG.BIN
    exportArgs.reveal = true;
    exportArgs.dir = cliCard;
    {
        const QuietStderr quiet;
        code = cli::exportCommand(exportArgs);
    }
    if (code != EXIT_OK)
        fail("trailcfg-cli export of the card apply wrote exits " + std::to_string(code));

    // A card with the model's defaults: it exports, and the document applies onto it.
    {
        const QuietStderr quiet;
        DefaultsArgs defaultsArgs;
        defaultsArgs.model = modelName;
        defaultsArgs.clock = kClockText;
        defaultsArgs.dir = defaultsCard;
        code = cli::defaultsCommand(defaultsArgs);
    }
    if (code != EXIT_OK)
        fail("trailcfg-cli defaults exits " + std::to_string(code));
    const S_SET_DOC_EXPORT defaults = setdoc::exportDocument(defaultsCard, model, true);
    if (!defaults.error.empty())
        fail("the defaults card does not export: " + defaults.error);
    // (Its export need not pass check: the defaults leave the sender's account to the user.)
    if (const std::string why = setdoc::applyDocument(*doc, now, defaultsCard); !why.empty())
        fail("the document does not apply onto the defaults card: " + why);
    std::fflush(stdout);
    return 0;
}
