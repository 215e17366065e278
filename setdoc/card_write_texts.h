#pragma once
// What writing a card with a settings document says when a file is not written, in both
// languages: the command line speaks English, the program's card-by-card window the user's.

#include "catalogue/ui_string_set.h"

namespace CardWriteText {
inline constexpr S_UI_STRING_SET kCannotWrite{{"无法写入：", "cannot write: "}};
inline constexpr S_UI_STRING_SET kReadBackFailed{{"已写入，但读回失败：", "written, but reading it back failed: "}};
inline constexpr S_UI_STRING_SET kReadBackDiffers{{"读回的记录与写入的不同", "the record read back does not match"}};
inline constexpr S_UI_STRING_SET kDocumentErrors{{"设置有错误", "the document has errors (run \"check\")"}};
inline constexpr S_UI_STRING_SET kNothingWritten{{"（没有写入）", " (nothing written)"}};
inline constexpr S_UI_STRING_SET kAsItWas{{"（存储卡保持原样）", " (the card is as it was)"}};
inline constexpr S_UI_STRING_SET kHalfWritten{{"（存储卡上只有部分文件是新的，请再写一次）",
                                              " (the card is left half-written; write it again)"}};
}  // namespace CardWriteText
