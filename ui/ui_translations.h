#pragma once
// Qt's own texts (standard buttons, the folder chooser, context menus) in the interface
// language, from the Qt translations installed with the system.

#include <cstdint>

namespace ui {

// Installs the Chinese translations for UI_LANGUAGE_CHINESE and removes them otherwise. A
// system without them keeps Qt's English texts.
void applyTranslations(std::uint8_t language);

}  // namespace ui
