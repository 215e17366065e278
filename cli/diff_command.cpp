// diff: two card folders, two settings documents or one of each, setting by setting.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "setdoc/set_doc_diff.h"
#include "setdoc/set_doc_run.h"

namespace {

// A side as a document: a card folder as export reads it (passwords too, to compare them; they
// are never printed), else a settings document. nullopt after saying why.
std::optional<SetDocJson> sideOf(const std::string& arg, const std::optional<std::uint16_t>& modelNamed)
{
    std::error_code ec;
    if (arg == "-" || !std::filesystem::is_directory(std::filesystem::u8path(arg), ec))
        return cli::readDocumentFile(arg, stderr);
    if (const std::string problem = cli::pathProblem(arg, true); !problem.empty()) {
        cli::printProblem(arg, problem);
        return std::nullopt;
    }
    int noModel = EXIT_FILE_ERROR;
    const auto model = modelNamed ? modelNamed : cli::modelOfCardFolder(arg, noModel);
    if (!model)
        return std::nullopt;
    S_SET_DOC_EXPORT out = setdoc::exportDocument(arg, *model, true);
    if (!out.error.empty()) {
        cli::writeLine(stderr, "trailcfg-cli: " + out.error);
        return std::nullopt;
    }
    return std::move(out.doc);
}

}  // namespace

int cli::diffCommand(const DiffArgs& args)
{
    if (args.a == "-" && args.b == "-") {
        cli::writeLine(stderr, "trailcfg-cli: diff: standard input (-) can stand for one side only");
        return EXIT_DIFF_TROUBLE;
    }
    if (args.models.size() > 2) {
        cli::writeLine(stderr, "trailcfg-cli: diff: --model is given at most twice (A's model, then B's)");
        return EXIT_DIFF_TROUBLE;
    }
    std::optional<std::uint16_t> models[2];
    for (std::size_t i = 0; i < args.models.size(); ++i) {
        ModelChoice chosen;
        if (!cli::selectModel(chosen, args.models[i]))
            return EXIT_DIFF_TROUBLE;
        models[i] = session::selectedModelId(chosen);
    }
    if (args.models.size() == 1)
        models[1] = models[0];
    const auto a = sideOf(args.a, models[0]);
    if (!a)
        return EXIT_DIFF_TROUBLE;
    const auto b = sideOf(args.b, models[1]);
    if (!b)
        return EXIT_DIFF_TROUBLE;
    const std::vector<std::string> lines = setdoc::documentDifferences(*a, *b);
    for (const std::string& line : lines)
        cli::writeLine(stdout, line);
    return lines.empty() ? EXIT_DIFF_SAME : EXIT_DIFF_DIFFERENT;
}
