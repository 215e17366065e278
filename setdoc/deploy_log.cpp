/*
 * Keeps the deployment record as a CSV file: rows go out through deployLogFields and csvLine, and
 * come back through parseDeployLog, which finds each column by its header name. kMembers and
 * kDeployLogColumns share one index, so position c names both a header and the member filled from
 * it; reordering one without the other would put values under the wrong heading. appendDeployLog
 * only adds to the end of the file, writing the header first when the file is missing or empty.
 * readDeployLog loads the whole file before handing its text to parseDeployLog.
 */
#include "setdoc/deploy_log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>


namespace {

// The members in the column order.
constexpr std::array<std::string S_DEPLOY_LOG_ROW::*, kDeployLogColumns.size()> kMembers = {
    &S_DEPLOY_LOG_ROW::time,     &S_DEPLOY_LOG_ROW::card,       &S_DEPLOY_LOG_ROW::serial,
    &S_DEPLOY_LOG_ROW::folder,   &S_DEPLOY_LOG_ROW::model,      &S_DEPLOY_LOG_ROW::document,
    &S_DEPLOY_LOG_ROW::values,   &S_DEPLOY_LOG_ROW::menuSha256, &S_DEPLOY_LOG_ROW::cfgSha256,
    &S_DEPLOY_LOG_ROW::result,
};

// The columns a log cannot be read without.
constexpr std::array<std::string_view, 3> kRequired = {"time", "folder", "result"};

std::string header()
{
    return setdoc::csvLine(CsvRow(kDeployLogColumns.begin(), kDeployLogColumns.end()));
}

// True when every field is empty, and also for a row with no fields at all.
bool blank(const CsvRow& row)
{
    for (const std::string& field : row)
        if (!field.empty())
            return false;
    return true;
}

}  // namespace

// The offset's sign is written apart and its size split into hours and minutes: a utcOffset of
// -19800 seconds gives 19800, 19800 / 3600 = 5 and 19800 % 3600 / 60 = 30, so "-05:30".
std::string setdoc::deployLogTime(const LocalClock& clock)
{
    const int offset = clock.utcOffset < 0 ? -clock.utcOffset : clock.utcOffset;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", clock.year, clock.month, clock.day,
                  clock.hour, clock.minute, clock.second, clock.utcOffset < 0 ? '-' : '+', offset / 3600,
                  offset % 3600 / 60);
    return text;
}

CsvRow setdoc::deployLogFields(const S_DEPLOY_LOG_ROW& row)
{
    CsvRow fields;
    for (auto member : kMembers)
        fields.push_back(row.*member);
    return fields;
}

// lead carries what must precede the first row, either the header or a line end, so that it goes
// out in the same write as that row.
std::string setdoc::appendDeployLog(const std::string& path, const std::vector<S_DEPLOY_LOG_ROW>& rows)
{
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::error_code ec;
    std::string lead;
    const auto size = std::filesystem::file_size(file, ec);
    // A missing file makes file_size fail and set ec, so a new log starts with its header just as
    // an empty one does.
    if (ec || size == 0) {
        lead = header();
    } else {
        // A line an earlier run left unfinished is ended before the new rows.
        std::ifstream in(file, std::ios::binary);
        // Only the last byte is read; a file ending in a line feed or carriage return needs
        // nothing added.
        in.seekg(-1, std::ios::end);
        char last = '\n';
        if (!in.get(last))
            return path + ": cannot be read";
        if (last != '\n' && last != '\r')
            lead = "\r\n";
    }
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out)
        return path + ": cannot be opened for writing";
    for (const S_DEPLOY_LOG_ROW& row : rows) {
        const std::string line = lead + csvLine(deployLogFields(row));
        // Cleared after the first row, so only that row carries the header or line end.
        lead.clear();
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        // Flushing each row means the rows before a failed one have already been handed on to the
        // file when the error is returned.
        out.flush();
        if (!out)
            return path + ": cannot be written (is the disk full?)";
    }
    // Here lead can also be the line end alone, when rows is empty and the file ended mid-line.
    if (!lead.empty()) {  // no rows: a new log still gets its header
        out.write(lead.data(), static_cast<std::streamsize>(lead.size()));
        out.flush();
        if (!out)
            return path + ": cannot be written (is the disk full?)";
    }
    return {};
}

S_DEPLOY_LOG setdoc::parseDeployLog(std::string_view text, const std::string& shownAs)
{
    S_DEPLOY_LOG log;
    S_CSV_TABLE table = parseCsv(text);
    if (!table.error.empty()) {
        log.error = shownAs + ": " + table.error;
        return log;
    }
    if (table.rows.empty()) {
        log.error = shownAs + ": empty; a deployment record starts with its header row";
        return log;
    }
    const CsvRow& head = table.rows.front();
    std::string missing;
    for (std::string_view name : kRequired)
        if (csvColumn(head, name) < 0)
            missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (!missing.empty()) {
        log.error = shownAs + ": not a deployment record (no column " + missing + ")";
        return log;
    }
    // at[c] is the column index of kDeployLogColumns[c] in this file, or negative when its header
    // lacks that name; a header "result,time,folder" puts time at 1.
    std::array<int, kDeployLogColumns.size()> at{};
    for (std::size_t c = 0; c < kDeployLogColumns.size(); ++c)
        at[c] = csvColumn(head, kDeployLogColumns[c]);
    // Row 0 is the header.
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        const CsvRow& fields = table.rows[r];
        if (blank(fields))
            continue;
        S_DEPLOY_LOG_ROW row;
        // A row shorter than the header, or a column the file lacks, leaves that member empty.
        for (std::size_t c = 0; c < kMembers.size(); ++c)
            if (at[c] >= 0 && static_cast<std::size_t>(at[c]) < fields.size())
                row.*kMembers[c] = fields[static_cast<std::size_t>(at[c])];
        log.rows.push_back(std::move(row));
    }
    return log;
}

S_DEPLOY_LOG setdoc::readDeployLog(const std::string& path)
{
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return {{}, path + (std::filesystem::exists(file, ec) ? ": not a file" : ": no such file")};
    // A record of many thousand cards is a few megabytes; anything far larger is not one.
    constexpr std::uintmax_t kMaxBytes = 64u * 1024 * 1024;
    if (std::filesystem::file_size(file, ec) > kMaxBytes)
        return {{}, path + ": too large to be a deployment record"};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {{}, path + ": cannot be read"};
    // The whole file is read into memory, which the size limit above keeps bounded.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return {{}, path + ": cannot be read"};
    return parseDeployLog(text, path);
}
