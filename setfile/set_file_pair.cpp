/*
 * Writes a set of files so that either all are replaced or each ends as it was. storePair takes
 * the lock of the first file's folder, then runs pairProblem and keep on every file before any
 * write, and stops with nothing written when one is refused. It then calls each file's write in
 * order. On the first failure it walks back from the failing file to the first, and putBack gives
 * each file that holds new content its kept bytes through the same store. The result tells, per
 * file, what it holds afterwards, and AsBefore whether no file holds new content.
 */
#include "setfile/set_file_pair.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "setfile/set_file.h"

namespace {

// Paths arrive as UTF-8, and u8path reads them as such whatever the platform's narrow encoding.
std::filesystem::path fsPath(const std::string& utf8)
{
    return std::filesystem::u8path(utf8);
}

std::string nameOf(const std::string& path)
{
    // Where the separator is the backslash, a forward slash counts as well, so "card\menu.tmp"
    // gives "menu.tmp".
    const std::size_t cut = path.find_last_of(SETFILE_PATH_SEPARATOR == '/' ? "/" : "\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A file's content before the pair is written, to put it back.
struct Kept {
    bool existed = false;
    std::vector<std::uint8_t> plain;  // unscrambled, as the store takes a record
};

// Keeps what path holds now; the reason it cannot be kept, or empty.
std::string keep(const std::string& path, Kept& kept)
{
    std::error_code ec;
    // With an error code, status reports not_found only for a missing file. Any other failure
    // leaves the type unknown and falls through, so file_size reports it below.
    const auto st = std::filesystem::status(fsPath(path), ec);
    if (st.type() == std::filesystem::file_type::not_found)
        return {};
    kept.existed = true;
    const std::uintmax_t size = std::filesystem::file_size(fsPath(path), ec);
    if (ec)
        return "its old content cannot be kept to be put back: " + ec.message();
    if (size > static_cast<std::uintmax_t>(SETFILE_PAIR_KEEP_MAX))
        return "the old file (" + std::to_string(size) + " bytes) is no settings file and too large to be kept to be "
               "put back; remove it first";
    // An empty file needs no read; putBack recreates it from existed alone.
    if (size == 0)
        return {};
    kept.plain.resize(static_cast<std::size_t>(size));
    const SetFileLoadResult r = setfile::loadRecord(path, kept.plain.data(), static_cast<int>(size));
    if (!r.ok)
        return "its old content cannot be kept to be put back: " + r.error;
    return {};
}

// Puts the kept content back (the new file removed when there was none); the reason it could
// not, or empty.
std::string putBack(const SetFilePairFile& file, const Kept& kept)
{
    std::error_code ec;
    if (!kept.existed) {
        std::filesystem::remove(fsPath(file.path), ec);
        return ec ? ec.message() : std::string();
    }
    if (kept.plain.empty()) {
        // An empty old file: the store writes records, not nothing.
        std::filesystem::remove(fsPath(file.path), ec);
        std::ofstream empty(fsPath(file.path), std::ios::binary | std::ios::trunc);
        return empty ? std::string() : std::string("an empty file cannot be created");
    }
    SetFileStoreOptions options;
    options.privateFile = file.privateFile;
    const SetFileStoreResult r =
        setfile::storePathWith(file.path, kept.plain.data(), static_cast<int>(kept.plain.size()), options);
    return r.ok ? std::string() : r.error;
}

}  // namespace

bool SetFilePairResult::AsBefore() const
{
    // True when no file holds New; an empty list gives true.
    return std::all_of(files.begin(), files.end(), [](const SetFilePairOutcome& f) {
        return f.holds != SetFilePairHolds::New;
    });
}

std::string setfile::pairProblem(const std::string& path)
{
    if (std::string problem = setfile::storeProblem(path); !problem.empty())
        return problem;
    // The store removes a stale temporary file, but cannot remove a folder of that name.
    const std::string tmp = setfile::tempPathOf(path);
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(fsPath(tmp), ec)))
        return "a folder \"" + nameOf(tmp) + "\" is in the way of the temporary file; remove it";
    return {};
}

SetFilePairResult setfile::storePair(const std::vector<SetFilePairFile>& files)
{
    SetFilePairResult result;
    for (const SetFilePairFile& f : files)
        result.files.push_back(SetFilePairOutcome{f.path, SetFilePairHolds::Old, false, false, false, {}, {}});
    // With no files there is nothing to lock or write, so the pair counts as done.
    if (files.empty()) {
        result.ok = true;
        return result;
    }
    SetFileFolderLock lock(setfile::folderOf(files.front().path));
    std::vector<Kept> kept(files.size());
    bool refused = false;
    for (std::size_t i = 0; i < files.size(); ++i) {
        SetFilePairOutcome& out = result.files[i];
        // When the lock is not held, every file is refused with the lock's reason, so nothing is
        // written.
        std::string problem = lock.held() ? setfile::pairProblem(files[i].path) : lock.error();
        if (problem.empty())
            problem = keep(files[i].path, kept[i]);
        out.existed = kept[i].existed;
        out.holds = kept[i].existed ? SetFilePairHolds::Old : SetFilePairHolds::None;
        if (!problem.empty()) {
            out.failed = true;
            out.error = problem;
            refused = true;
        }
    }
    if (refused)
        return result;

    for (std::size_t i = 0; i < files.size(); ++i) {
        const SetFilePairWrite w = files[i].write();
        if (w.error.empty()) {
            result.files[i].holds = SetFilePairHolds::New;
            continue;
        }
        SetFilePairOutcome& failed = result.files[i];
        failed.failed = true;
        failed.written = w.written;
        failed.error = w.error;
        if (w.written)
            failed.holds = SetFilePairHolds::New;
        // Take back what was written, the failing file first.
        for (std::size_t j = i + 1; j-- > 0;) {
            SetFilePairOutcome& out = result.files[j];
            if (out.holds != SetFilePairHolds::New)
                continue;
            out.undoError = putBack(files[j], kept[j]);
            // A failed put-back leaves holds at New, so AsBefore reports false.
            if (out.undoError.empty())
                out.holds = kept[j].existed ? SetFilePairHolds::Old : SetFilePairHolds::None;
        }
        return result;
    }
    result.ok = true;
    return result;
}
