// report: the deployment record as one HTML page.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "setdoc/deploy_log.h"
#include "setdoc/deploy_report.h"
#include "setfile/set_file.h"
#include "setfile/set_file_io.h"
#include "setfile/set_file_lock.h"

namespace {

// The file name part of a path, for the page's title.
std::string fileNameOf(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int cli::reportCommand(const ReportArgs& args)
{
    const S_DEPLOY_LOG log = setdoc::readDeployLog(args.log);
    if (!log.error.empty()) {
        cli::writeLine(stderr, "trailcfg-cli: " + log.error);
        return EXIT_FILE_ERROR;
    }
    const std::string html =
        setdoc::deployReportHtml(log, fileNameOf(args.log), setdoc::readReportDocuments(log, args.log));
    if (!args.output) {
        std::fwrite(html.data(), 1, html.size(), stdout);
        return EXIT_OK;
    }
    // The page replaces an older one whole, or not at all.
    const std::string& out = *args.output;
    SetFileFolderLock lock(setfile::folderOf(out));
    if (!lock.held()) {
        cli::printProblem(out, lock.error());
        return EXIT_FILE_ERROR;
    }
    const SetFileStoreResult stored =
        setfile::storeAtomically(out, std::vector<std::uint8_t>(html.begin(), html.end()), false);
    if (!stored.ok) {
        cli::printProblem(out, "cannot be written: " + cli::reason(stored.error));
        return EXIT_FILE_ERROR;
    }
    return EXIT_OK;
}
