/*
 * Defines the fixed two-language texts of the main window, its File menu and the card-by-card
 * window as constexpr string sets. Each set pairs a Chinese and an English entry, and
 * catalogue::uiText picks one of them by the session's language. Many texts are prefixes: the main
 * window appends a file path, a path's name or a run of "\r\n"-separated lines after them, so they
 * end in a colon (and a space where a path follows). Menu texts carry their own &-mnemonics; the
 * main window's plainText strips those marks and the ellipsis when a menu text serves as a dialog
 * caption or window title.
 */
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
// Used as the caption of the About message box, whose body is built from kAboutText,
// kAboutVersion, kAboutQt and kAboutLicence.
inline constexpr S_UI_STRING_SET kAboutTitle{{"关于 trailcfg", "About trailcfg"}};
inline constexpr S_UI_STRING_SET kAboutText{
    {"trailcfg：为红外相机的存储卡生成设置文件（menu.dat、CFG.BIN）。",
     "trailcfg prepares the settings files of trail cameras (menu.dat, CFG.BIN) on their SD card."}};
inline constexpr S_UI_STRING_SET kAboutVersion{{"版本", "Version"}};
inline constexpr S_UI_STRING_SET kAboutLicence{{"许可：见随程序安装的版权文件（copyright）。",
                                                "Licence: see the copyright file installed with the program."}};
// The main window follows this text with a space and the Qt version reported at run time by
// qVersion().
inline constexpr S_UI_STRING_SET kAboutQt{{"使用 Qt", "Built with Qt"}};
inline constexpr S_UI_STRING_SET kBrowseEntry{{"浏览…", "Browse…"}};
// Shown as a disabled first line of the card list when no removable volume is present; it is never
// a folder to choose.
inline constexpr S_UI_STRING_SET kInsertCard{{"请插入相机的存储卡", "Insert the camera's SD card"}};
// Shown under the card list only when setfile::cameraMayNotRead judges the folder's card by its
// file system and size; the card is still written to.
inline constexpr S_UI_STRING_SET kCardMayNotBeRead{
    {"许多相机只能读取32 GB以内的FAT32存储卡", "Many cameras read only FAT32 cards up to 32 GB"}};

// The menu. Its letters are set here: the page's own mnemonics are not assigned to menus.
inline constexpr S_UI_STRING_SET kFileMenu{{"文件(&F)", "&File"}};
inline constexpr S_UI_STRING_SET kSaveTemplate{{"保存设置为模板(&S)…", "&Save settings as template…"}};
inline constexpr S_UI_STRING_SET kLoadTemplate{{"载入模板(&L)…", "&Load template…"}};
// Besides naming the menu entry, this text, stripped of its mnemonic and ellipsis, is passed to
// the card-by-card window.
inline constexpr S_UI_STRING_SET kWriteEveryCard{{"写入每张插入的存储卡(&W)…", "&Write to every card I insert…"}};
inline constexpr S_UI_STRING_SET kKeepDeployLog{{"保存部署记录(&K)…", "&Keep a deployment record…"}};
inline constexpr S_UI_STRING_SET kTemplateFilter{{"设置模板 (*.json)", "Settings templates (*.json)"}};
inline constexpr S_UI_STRING_SET kDeployLogFilter{{"部署记录 (*.csv)", "Deployment records (*.csv)"}};
// Asked only when the template names at least one password by an environment variable. The "\r\n"
// breaks the question from the explanation, and No keeps the passwords out of the file.
inline constexpr S_UI_STRING_SET kIncludePasswords{
    {"模板中要包含密码吗？\r\n选择“是”，密码以明文保存在模板文件中；选择“否”，模板只记下环境变量名，载入后需重新输入密码。",
     "Include the passwords in the template?\r\nYes: they are stored in the file as plain text. No: the template names an "
     "environment variable instead, and the password fields stay empty when it is loaded."}};
// These three prefixes are followed directly by the chosen file path; the read and error ones then
// add "\r\n" and the reason or error lines.
inline constexpr S_UI_STRING_SET kTemplateSaved{{"模板已保存：", "Template saved: "}};
inline constexpr S_UI_STRING_SET kTemplateNotSaved{{"无法保存模板：", "The template could not be saved: "}};
inline constexpr S_UI_STRING_SET kTemplateNotRead{{"无法读取模板：", "The template could not be read: "}};
inline constexpr S_UI_STRING_SET kTemplateErrors{
    {"模板有错误，设置没有改变：", "The template has errors; no setting was changed: "}};
// Followed by the file path and, on a new line, kTemplateNext; password and left-out sections may
// follow after blank lines.
inline constexpr S_UI_STRING_SET kTemplateLoaded{
    {"模板已载入（以相机型号的默认设置为基础）：", "Template loaded on top of the model's default settings: "}};
inline constexpr S_UI_STRING_SET kTemplateNext{
    {"请打开设置页检查，然后按“生成配置”写入存储卡。", "Open the pages to check the settings, then press Generate to write them to the card."}};
// Ends in a colon with no space because each password field's label follows on a line of its own.
inline constexpr S_UI_STRING_SET kFillPasswords{
    {"模板中没有这些密码，请在设置页中填写：", "The template holds no value for these passwords; fill them in on the pages:"}};
inline constexpr S_UI_STRING_SET kValuesLeftOut{{"以下值未采用：", "These values were left out:"}};
// Followed directly by the record file's path in the label under the card list, shown only while a
// record is kept.
inline constexpr S_UI_STRING_SET kDeployLogLine{{"部署记录：", "Deployment record: "}};
inline constexpr S_UI_STRING_SET kDeployLogFailed{
    {"存储卡已写好，但无法写入部署记录：", "The card was written, but the deployment record could not be written: "}};

// The card-by-card window.
inline constexpr S_UI_STRING_SET kLoopSettingsErrors{
    {"当前设置有错误，没有写入任何存储卡：", "The settings have errors; no card was written: "}};
// The loop texts below are handed to the card-by-card window through the session's language
// carried in its setup.
inline constexpr S_UI_STRING_SET kLoopInsertCard{{"请插入存储卡", "Insert a card"}};
inline constexpr S_UI_STRING_SET kLoopRemoveInsertNext{{"请取出存储卡，插入下一张", "Remove the card, insert the next"}};
inline constexpr S_UI_STRING_SET kLoopWriting{{"正在写入：", "Writing: "}};
inline constexpr S_UI_STRING_SET kLoopLookAtCard{
    {"存储卡未写好，也未弹出：请检查存储卡，然后取出，插入下一张",
     "The card was not written and not ejected: look at it, then remove it and insert the next"}};
inline constexpr S_UI_STRING_SET kLoopEjectByHand{
    {"请在文件管理器中安全弹出存储卡，然后取出，插入下一张",
     "Eject the card safely by hand (in the file manager), then remove it and insert the next"}};
inline constexpr S_UI_STRING_SET kLoopFinishing{
    {"正在写完当前存储卡，写完后关闭…", "Finishing the card being written, then closing…"}};
// Carries its own mnemonic letter C in both languages, like the menu texts above.
inline constexpr S_UI_STRING_SET kLoopCardsDone{{"已处理的存储卡(&C)：", "&Cards done:"}};
inline constexpr S_UI_STRING_SET kLoopStop{{"停止(&S)", "&Stop"}};
inline constexpr S_UI_STRING_SET kLoopAlreadyIn{{"已在读卡器中：未写入", "already in the reader: not written"}};
inline constexpr S_UI_STRING_SET kLoopWrittenEjected{{"已写入，已弹出", "written, ejected"}};
inline constexpr S_UI_STRING_SET kLoopFailed{{"失败：", "failed: "}};
inline constexpr S_UI_STRING_SET kLoopEjectItByHand{{"已写入；请手动弹出：", "written; eject it by hand: "}};
// Starts with a semicolon in both languages, so it reads as a continuation of a text before it on
// the same line.
inline constexpr S_UI_STRING_SET kLoopNotLogged{{"；未写入部署记录：", "; not in the deployment record: "}};

// Shown as they are in both languages; the position is the value of the session's language.
inline constexpr std::array<std::string_view, 2> kLanguageEntries{"中文", "English"};
}  // namespace MainSetupText
