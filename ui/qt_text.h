#pragma once
// UTF-8 texts of the core as Qt strings, and back.

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/ui_string_set.h"

inline QString QtText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The text of a string set in a language.
inline QString QtText(const S_UI_STRING_SET& set, std::uint8_t language)
{
    return QtText(UiStringSet_Get(set, language));
}

inline std::string StdText(const QString& text) { return text.toStdString(); }

// A window title that names the camera model: "Camera Setup — QOR-M1".
inline QString QtTitle(const S_UI_STRING_SET& title, std::string_view modelName, std::uint8_t language)
{
    return modelName.empty() ? QtText(title, language)
                             : QtText(title, language) + QStringLiteral(" — ") + QtText(modelName);
}
