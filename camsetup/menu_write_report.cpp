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

std::string MenuWrite_FailureText(const SetFileStoreResult& store, bool readBackOk, std::uint8_t language)
{
    std::string text(UiStringSet_Get(UiText::kGenerateFailed, language));
    if (!store.ok) {
        text += UiStringSet_Get(kNotWritten, language);
        text += SetFile_StoreErrorText(store, language);
    } else if (!readBackOk) {
        text += UiStringSet_Get(kNotReadBack, language);
    }
    text += "\r\n";
    text += UiStringSet_Get(kFile, language);
    text += store.path;
    text += "\r\n";
    text += UiStringSet_Get(kWhatToDo, language);
    return text;
}
