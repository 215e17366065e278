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
inline constexpr S_UI_STRING_SET kAbout{{"关于", "About"}};
inline constexpr S_UI_STRING_SET kAboutTitle{{"关于 trailcfg", "About trailcfg"}};
inline constexpr S_UI_STRING_SET kAboutText{
    {"trailcfg：为红外相机的存储卡生成设置文件（menu.dat、CFG.BIN）。",
     "trailcfg prepares the settings files of trail cameras (menu.dat, CFG.BIN) on their SD card."}};
inline constexpr S_UI_STRING_SET kAboutVersion{{"版本", "Version"}};
inline constexpr S_UI_STRING_SET kAboutLicence{{"许可：见随程序安装的版权文件（copyright）。",
                                                "Licence: see the copyright file installed with the program."}};
inline constexpr S_UI_STRING_SET kAboutQt{{"使用 Qt", "Built with Qt"}};
inline constexpr S_UI_STRING_SET kBrowseEntry{{"浏览…", "Browse…"}};
inline constexpr S_UI_STRING_SET kInsertCard{{"请插入相机的存储卡", "Insert the camera's SD card"}};
inline constexpr S_UI_STRING_SET kCardMayNotBeRead{
    {"许多相机只能读取32 GB以内的FAT32存储卡", "Many cameras read only FAT32 cards up to 32 GB"}};

// Shown as they are in both languages; the position is the value of the session's language.
inline constexpr std::array<std::string_view, 2> kLanguageEntries{"中文", "English"};
}  // namespace MainSetupText
