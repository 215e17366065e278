#pragma once
// Closing a page that holds edits not yet on the card: the user is asked "Write these settings
// to the card?" and answers Write (the page's Generate; the page closes only when it
// succeeded), Discard (the page closes as it always did) or Cancel (the page stays). A page
// whose controls show what it opened with or last wrote closes without a question.

#include <cstdint>
#include <functional>

#include "catalogue/ui_string_set.h"

class QWidget;

namespace PageCloseText {
inline constexpr S_UI_STRING_SET kQuestion{{"是否将这些设置写入存储卡？", "Write these settings to the card?"}};
inline constexpr S_UI_STRING_SET kWrite{{"写入", "Write"}};
inline constexpr S_UI_STRING_SET kDiscard{{"放弃", "Discard"}};
inline constexpr S_UI_STRING_SET kCancel{{"取消", "Cancel"}};
// The page's own button that closes it, as its close box does.
inline constexpr S_UI_STRING_SET kClose{{"关闭", "Close"}};
}  // namespace PageCloseText

namespace ui {

// Whether page may close now. unwritten: the page holds edits not yet on the card; write: the
// page's Generate, true when the card now holds them.
bool mayClose(QWidget* page, bool unwritten, std::uint8_t language, const std::function<bool()>& write);

}  // namespace ui
