#pragma once
// The verbs of trailcfg-cli. Each returns the process exit code: 0 success, 1 a file or
// record problem (one line on standard error names the file and the reason), 2 a usage error.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/diag.h"
#include "session/model_choice.h"
#include "setdoc/card_write.h"
#include "setdoc/deploy_log.h"
#include "setdoc/set_doc_run.h"
#include "setfile/card_volume.h"
#include "setdoc/set_doc_reader.h"
#include "setfile/local_clock.h"
#include "setfile/set_file_pair.h"

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FILE_ERROR = 1;
inline constexpr int EXIT_USAGE = 2;

struct CliOptions {
    bool verbose = false;  // core diagnostics on standard error
};

namespace cli {

int modelsCommand(bool json);

}  // namespace cli

struct DefaultsArgs {
    std::string model;
    std::optional<std::string> clock;  // YYYY-MM-DDTHH:MM:SS, else the PC's local time
    std::string dir;
};

namespace cli {

int defaultsCommand(const DefaultsArgs& args);

}  // namespace cli

struct ShowArgs {
    std::optional<std::string> model;
    bool reveal = false;
    std::string file;     // "-": standard input
    std::string shownAs;  // the name messages give the file (empty: file)
};

namespace cli {

int showCommand(const ShowArgs& args);

}  // namespace cli

struct ExportArgs {
    std::optional<std::string> model;  // else the only offered model the folder's files fit
    bool reveal = false;
    std::string dir;
};

namespace cli {

int exportCommand(const ExportArgs& args);

}  // namespace cli

struct CheckArgs {
    std::optional<std::string> clock;
    std::optional<std::string> cards;  // a card table: each row's document is checked
    std::string file;  // "-": standard input
};

namespace cli {

int checkCommand(const CheckArgs& args);

}  // namespace cli

struct ReportArgs {
    std::string log;
    std::optional<std::string> output;  // else standard output
};

namespace cli {

int reportCommand(const ReportArgs& args);

}  // namespace cli

// diff's exit codes, as diff has them: 0 the same, 1 different, 2 trouble.
inline constexpr int EXIT_DIFF_SAME = 0;
inline constexpr int EXIT_DIFF_DIFFERENT = 1;
inline constexpr int EXIT_DIFF_TROUBLE = 2;

struct DiffArgs {
    std::string a;  // a card folder or a settings document ("-": standard input)
    std::string b;
    // The model of a card folder (export's --model); a second one for B's folder.
    std::vector<std::string> models;
};

namespace cli {

int diffCommand(const DiffArgs& args);

}  // namespace cli

struct ApplyArgs {
    std::optional<std::string> clock;
    bool fresh = false;  // start from the model's defaults, not the card's files
    bool eachCard = false;  // the cards as they are put in (cli/each_card_command.h), not dirs
    std::optional<std::string> cards;  // a card table: the cards and their own values (no dirs then)
    std::optional<std::string> log;    // the deployment record to append to
    std::string file;  // "-": standard input
    std::vector<std::string> dirs;
};

namespace cli {

int applyCommand(const ApplyArgs& args);

// Writes doc to the card folder dir as apply does (setdoc::writeCard), each file read back, after
// checking that dir is a folder to write; card: the volume that was mounted on dir when the
// command started (nothing is written once another holds the folder). The values left out and
// each file's state go to standard error.
S_CARD_WRITE_RESULT writeCardFolder(const SetDocJson& doc, const LocalClock& clock, const std::string& dir,
                                    SetDocStart start, const std::optional<S_VOLUME_ID>& card);
// The deployment record's row for one card as apply and apply --each-card write it: written at
// when, with document (as named on the command line), its values for this card (those that
// differ from the document) and the write's result. label: the card's, else the result's.
S_DEPLOY_LOG_ROW deployLogRow(const LocalClock& when, const std::string& document, const std::string& label,
                              const std::string& folder, const SetDocJson& cardDoc, const SetDocJson& values,
                              const S_CARD_WRITE_RESULT& result);
// A settings document from a file or standard input ("-"), as check and apply read it; nullopt
// after saying why on standard error (the document's own issues, one per line, on issuesTo).
std::optional<SetDocJson> readDocumentFile(const std::string& file, std::FILE* issuesTo);
// The model of a card folder, as export finds it: the only offered model its files fit. Else,
// after saying why, exitCode is 1 (files missing, unreadable or fitting no model) or 2 (several
// fit).
std::optional<std::uint16_t> modelOfCardFolder(const std::string& dir, int& exitCode);

// A --clock value YYYY-MM-DDTHH:MM:SS that is a real date and time in a year the camera's
// clock takes (2016..2099), read as the PC's local time (with the offset from UTC in force then).
std::optional<LocalClock> parseClock(const std::string& text);

// Selects an offered model by its name (case ignored); prints the usage error and the known names when none
// (a model the catalogue lists in a hidden series is "not offered by this program").
bool selectModel(ModelChoice& model, const std::string& name);

// A system reason as the CLI prints it after "file: ": first letter in lower case.
std::string reason(std::string reason);
// What stands at path, for the messages: empty when it is a regular file (or a folder with
// wantFolder), else "no such file", "permission denied", "is a folder, not a settings file",
// "is a file, not a folder", "not a regular file" or the system's reason.
std::string pathProblem(const std::string& path, bool wantFolder);

// A pair of files (menu.dat and CFG.BIN) that could not be written whole: what each file holds
// now, one line each on standard error ("menu.dat: left as it was", "CFG.BIN: not written:
// ..."); and the card's line for standard output.
void reportPair(const SetFilePairResult& result);
std::string pairSummary(const SetFilePairResult& result);

// Every message line goes out through here: control characters (ESC, BEL, DEL, the C1 range, a
// NUL) and bytes that are not UTF-8 are escaped as the card's texts are (\x1b, \n, \x00), so no
// value, key, path or argument echoed in a message can drive the terminal, fake a line or cut the
// line short. A backslash stays as it is, so a Windows path reads as the user typed it. One line
// to stream, with its line feed.
void writeLine(std::FILE* stream, std::string_view line);
// "trailcfg-cli: what: why" on standard error, through writeLine.
void printProblem(std::string_view what, std::string_view why);

// Before a document's secrets ({"env": NAME}) are read into memory: no core file of this process
// (RLIMIT_CORE 0, and not dumpable on Linux), so a crash can never leave them on disk.
void keepSecretsOutOfCoreDumps();

// The --verbose sink: only the file code's lines a user can act on (files opened or not, sizes),
// to stream.
DiagSink verboseSink(std::FILE* stream);

}  // namespace cli
