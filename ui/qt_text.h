#pragma once
// UTF-8 texts of the core as Qt strings, and back.

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/ui_string_set.h"

namespace ui {

inline QString qtText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The text of a string set in a language.
inline QString qtText(const S_UI_STRING_SET& set, std::uint8_t language)
{
    return qtText(catalogue::uiText(set, language));
}

inline std::string stdText(const QString& text) { return text.toStdString(); }

// A window title that names the camera model: "Camera Setup — QOR-M1".
inline QString qtTitle(const S_UI_STRING_SET& title, std::string_view modelName, std::uint8_t language)
{
    return modelName.empty() ? qtText(title, language)
                             : qtText(title, language) + QStringLiteral(" — ") + qtText(modelName);
}

}  // namespace ui
