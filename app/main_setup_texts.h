#pragma once
// Texts of the main window, Chinese first, English second.

#include <array>
#include <string_view>

#include "base/version.h"
#include "catalogue/ui_string_set.h"

namespace MainSetupText {
inline constexpr S_UI_STRING_SET kTitle{{"设置", "Setup"}};
inline constexpr S_UI_STRING_SET kCameraModel{{"相机型号", "Camera Model"}};
inline constexpr S_UI_STRING_SET kCameraSetup{{"相机设置", "Camera Setup"}};
inline constexpr S_UI_STRING_SET kWirelessSetup{{"无线设置", "Wireless Setup"}};
inline constexpr S_UI_STRING_SET kWifiSetup{{"WIFI设置", "WIFI Setup"}};
inline constexpr S_UI_STRING_SET kInterfaceLanguage{{"界面语言", "Interface Language"}};
inline constexpr S_UI_STRING_SET kVersion{{"软件版本", "Version"}};
inline constexpr S_UI_STRING_SET kCard{{"存储卡", "Card"}};
inline constexpr S_UI_STRING_SET kBrowseEntry{{"浏览…", "Browse…"}};

// Shown as they are in both languages; the position is the value of g_byUiLanguage.
inline constexpr std::array<std::string_view, 2> kLanguageEntries{"中文", "English"};
}  // namespace MainSetupText
