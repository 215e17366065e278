/*
 * When a page holds unwritten edits, asks through the platform dialog whether to write, discard or
 * cancel, and turns the answer into whether the page may close.
 */
#include "ui/page_close.h"

#include <string>

#include "ui/platform.h"

bool ui::mayClose(QWidget* page, bool unwritten, std::uint8_t language, const std::function<bool()>& write)
{
    if (!unwritten)
        return true;
    using namespace PageCloseText;
    const auto text = [language](const S_UI_STRING_SET& set) { return std::string(catalogue::uiText(set, language)); };
    switch (ui::platform().askWriteOnClose(page, text(kQuestion), text(UiText::kCaptionNotice), text(kWrite),
                                           text(kDiscard), text(kCancel))) {
    // With Write, the page closes only when the write reports success.
    case CloseAnswer::Write: return write();
    case CloseAnswer::Discard: return true;
    case CloseAnswer::Cancel: break;
    }
    return false;
}
