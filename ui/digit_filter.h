#pragma once
// The character filter of numeric fields: on every change the first character outside the
// allowed set is removed and the caret put where it stood, until the text is clean.

#include <string_view>

#include "fields/field_checks.h"

class QLineEdit;

namespace ui {

// Cleans edit's text now; true when something was removed.
bool applyDigitFilter(QLineEdit* edit, std::string_view allowed = FIELD_CHARS_DIGITS);

}  // namespace ui
