/*
 * Builds the warning text for a failed menu.dat write: a fixed failure heading, then either the
 * write error or a read-back note, then the file path and, unless the store result reports a
 * specific fault, a hint to check or change the save path.
 */
#include "camsetup/menu_write_report.h"

#include "catalogue/ui_string_set.h"

namespace {
constexpr S_UI_STRING_SET kNotWritten{{"无法写入文件：", "The file could not be written: "}};
constexpr S_UI_STRING_SET kNotReadBack{{"文件已写入，但无法读回。", "The file was written but could not be read back."}};
constexpr S_UI_STRING_SET kFile{{"文件：", "File: "}};
constexpr S_UI_STRING_SET kWhatToDo{{"请检查保存路径是否存在且可以写入，或点击“浏览”选择其他文件夹。",
                                     "Check that the save path exists and can be written, or choose another "
                                     "folder with Browse."}};
}  // namespace

std::string camsetup::menuWriteFailureText(const SetFileStoreResult& store, bool readBackOk, std::uint8_t language)
{
    // The heading always comes first; when the store succeeded and the read-back also succeeded,
    // no reason line is added and only the file and the hint follow.
    std::string text(catalogue::uiText(UiText::kGenerateFailed, language));
    if (!store.ok) {
        text += catalogue::uiText(kNotWritten, language);
        text += setfile::storeErrorText(store, language);
    } else if (!readBackOk) {
        text += catalogue::uiText(kNotReadBack, language);
    }
    text += "\r\n";
    text += catalogue::uiText(kFile, language);
    text += store.path;
    // A locked or full card's reason already says what to do.
    if (store.ok || store.fault == SetFileStoreFault::None) {
        text += "\r\n";
        text += catalogue::uiText(kWhatToDo, language);
    }
    return text;
}
