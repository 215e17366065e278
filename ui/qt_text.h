#pragma once
// UTF-8 texts of the core as Qt strings, and back.

#include <QString>
#include <string>
#include <string_view>

#include "catalogue/ui_string_set.h"

inline QString QtText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The text of a string set in the current interface language.
inline QString QtText(const S_UI_STRING_SET& set) { return QtText(UiStringSet_Get(set)); }

inline std::string StdText(const QString& text) { return text.toStdString(); }

// A window title that names the camera model: "Camera Setup — QOR-M1".
inline QString QtTitle(const S_UI_STRING_SET& title, std::string_view modelName)
{
    return modelName.empty() ? QtText(title) : QtText(title) + QStringLiteral(" — ") + QtText(modelName);
}
