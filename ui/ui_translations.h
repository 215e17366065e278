#pragma once
// Qt's own texts (standard buttons, the folder chooser, context menus) in the interface
// language, from the Qt translations installed with the system.

#include <cstdint>

// Installs the Chinese translations for UI_LANGUAGE_CHINESE and removes them otherwise. A
// system without them keeps Qt's English texts.
void UiTranslations_Apply(std::uint8_t language);
