#pragma once
// Storing the text of a page field into a record field. The record holds bytes in the PC's
// code page, so the limit counts bytes, not characters; a text that does not fit or cannot be
// encoded is never cut or replaced: the store fails and names the field.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/ui_string_set.h"
#include "setfile/record_text.h"

enum class FieldTextProblem { None, TooLong, NotEncodable, NotANumber, PortOutOfRange };

struct S_FIELD_TEXT_FAILURE {
    FieldTextProblem problem = FieldTextProblem::None;
    const S_UI_STRING_SET* field = nullptr;  // the field's name
    std::size_t bytes = 0;                   // TooLong: bytes the text needs
    std::size_t capacity = 0;                // TooLong: bytes the record field holds for text
    std::string badChar;                     // NotEncodable: the first character without a byte form

    explicit operator bool() const { return problem != FieldTextProblem::None; }
};

// Port fields take at most this many digits; a port is at most FIELD_PORT_MAX.
inline constexpr std::size_t FIELD_PORT_MAX_DIGITS = 8;
inline constexpr std::int64_t FIELD_PORT_MAX = 65535;

namespace fields {

// Stores utf8 into field (text, zero, zero fill). On failure the field keeps its content and,
// when failure holds no earlier failure, failure describes this one. Returns true when stored.
bool storeTextBytes(char* field, std::size_t fieldSize, std::string_view utf8, const S_UI_STRING_SET& name,
                    S_FIELD_TEXT_FAILURE& failure);
template <std::size_t N>
bool storeText(char (&field)[N], std::string_view utf8, const S_UI_STRING_SET& name, S_FIELD_TEXT_FAILURE& failure)
{
    return storeTextBytes(field, N, utf8, name, failure);
}

// A port field: decimal digits, empty meaning 0, at most FIELD_PORT_MAX. Anything else fails
// and leaves port as it was.
bool storePort(std::int32_t& port, std::string_view text, const S_UI_STRING_SET& name,
               S_FIELD_TEXT_FAILURE& failure);

// The message for a failure, in a language (0 Chinese, otherwise English), naming the field.
std::string textFailureMessage(const S_FIELD_TEXT_FAILURE& failure, std::uint8_t language);

}  // namespace fields
