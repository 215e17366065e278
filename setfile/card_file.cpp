/*
 * Looks at a settings file in a folder and grades it for a camera model. lookAt reports a file as
 * missing, unreadable or a present regular file with its size and write time, and marks every
 * present one OtherModel. menuCardFile raises a file to Fits by its size; sendCardFile does so by
 * size and then by the structure flag of the loaded record. The note and status-line functions
 * turn the state into a Chinese or English sentence.
 */
#include "setfile/card_file.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "catalogue/cam_model.h"
#include "catalogue/ui_string_set.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"
#include "setfile/set_file.h"

namespace {

S_CARD_FILE lookAt(const std::string& path, std::string_view name)
{
    S_CARD_FILE f;
    f.name = std::string(name);
    f.path = path;
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::u8path(path);
    const std::filesystem::file_status status = std::filesystem::status(p, ec);
    if (ec || !std::filesystem::exists(status)) {
        // Any status error other than the file's absence, such as a refused permission, counts as
        // Unreadable rather than Missing.
        f.state = ec && ec != std::errc::no_such_file_or_directory ? CardFileState::Unreadable : CardFileState::Missing;
        return f;
    }
    if (!std::filesystem::is_regular_file(status)) {
        f.state = CardFileState::Unreadable;
        return f;
    }
    // A size that cannot be read stays -1, which matches no expected size, so the file stays
    // OtherModel.
    const auto size = std::filesystem::file_size(p, ec);
    if (!ec)
        f.size = static_cast<std::int64_t>(size);
    const auto written = std::filesystem::last_write_time(p, ec);
    if (!ec) {
        // The file clock is converted to the system clock and then to time_t for localClockAt; if
        // the time cannot be read, written stays zeroed.
        const auto sys = std::chrono::file_clock::to_sys(written);
        f.written = setfile::localClockAt(std::chrono::system_clock::to_time_t(
            std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys)));
    }
    f.state = CardFileState::OtherModel;
    return f;
}

std::string written(const LocalClock& c)
{
    char buffer[32];
    // Year, month, day, hour and minute at fixed width: 2026, 3, 5, 8, 7 gives "2026-03-05 08:07".
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour, c.minute);
    return buffer;
}

}  // namespace

S_CARD_FILE setfile::menuCardFile(const std::string& folder, std::uint16_t modelId)
{
    S_CARD_FILE f = lookAt(setfile::menuPathIn(folder), MENU_FILE_NAME);
    if (f.state == CardFileState::OtherModel && f.size == setfile::menuRecordSize(catalogue::menuLayoutOf(modelId)))
        f.state = CardFileState::Fits;
    return f;
}

S_CARD_FILE setfile::sendCardFile(const std::string& folder, std::uint16_t modelId)
{
    S_CARD_FILE f = lookAt(setfile::sendPathIn(folder), SEND_FILE_NAME);
    // Only a file of exactly the record's size is opened; Missing, Unreadable and wrongly sized
    // files are returned as lookAt graded them.
    if (f.state != CardFileState::OtherModel || f.size != static_cast<std::int64_t>(sizeof(S_SEND_SET)))
        return f;
    S_SEND_SET raw{};
    const SetFileLoadResult loaded = setfile::loadRecord(f.path, &raw, sizeof raw);
    // A file that fails to load becomes Unreadable; one that loads with another structure flag
    // stays OtherModel.
    if (!loaded.ok)
        f.state = CardFileState::Unreadable;
    else if (raw.StructFlag == setfile::expectedStructFlag(modelId))
        f.state = CardFileState::Fits;
    return f;
}

std::string setfile::cardFileNote(const S_CARD_FILE& file, std::uint8_t language)
{
    const bool chinese = language == UI_LANGUAGE_CHINESE;
    switch (file.state) {
    case CardFileState::OtherModel: {
        const std::string size = std::to_string(file.size);
        if (chinese)
            return "存储卡上的" + file.name + "属于其他相机型号（" + size + "字节）；生成配置时将被替换。";
        return file.name + " on the card is for another camera model (" + size + " bytes); Generate will replace it.";
    }
    case CardFileState::Unreadable:
        if (chinese)
            return "存储卡上的" + file.name + "无法读取；生成配置时将尝试替换它。";
        return file.name + " on the card cannot be read; Generate will try to replace it.";
    case CardFileState::Missing:
    case CardFileState::Fits:
        break;
    }
    // Missing and Fits give an empty note.
    return {};
}

std::string setfile::cardFileStatusLine(const S_CARD_FILE& file, std::uint8_t language)
{
    const bool chinese = language == UI_LANGUAGE_CHINESE;
    switch (file.state) {
    case CardFileState::Missing:
        return chinese ? file.name + "：不在存储卡上" : file.name + ": not on the card";
    case CardFileState::Fits:
        return chinese ? file.name + "：在存储卡上，写入于" + written(file.written)
                       : file.name + ": on the card, written " + written(file.written);
    case CardFileState::OtherModel:
    case CardFileState::Unreadable:
        break;
    }
    // OtherModel and Unreadable show the same sentence as their note.
    return setfile::cardFileNote(file, language);
}
