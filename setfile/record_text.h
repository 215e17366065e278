#pragma once
// Text fields of the records: conversion between UTF-8 (what the program holds) and the
// bytes of a record text field (the PC's code page), with bounded reads.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class RecordCodePage { Windows1252, Gbk };

namespace setfile {

// The code page of the record text fields on this PC: GBK when the system locale is Chinese
// (PRC), Windows-1252 otherwise (on Windows, the PC's ANSI code page).
RecordCodePage recordCodePage();
// Tests and the CLI may fix it; std::nullopt goes back to the system's choice.
void setRecordCodePage(std::optional<RecordCodePage> codePage);
const char* codePageName(RecordCodePage codePage);

// UTF-8 text into code-page bytes. Returns nullopt when a character has no byte form in the
// code page (it is never replaced by '?'); badChar then receives the first such character.
std::optional<std::string> recordTextFromUtf8(std::string_view utf8, std::string* badChar = nullptr);
// Code-page bytes into UTF-8; a byte the code page does not define becomes U+FFFD.
std::string recordTextToUtf8(std::string_view bytes);

// Number of bytes the text takes in a record field (without the terminator), or nullopt when
// it cannot be encoded.
std::optional<std::size_t> recordTextByteLength(std::string_view utf8);

// The text of a field: the bytes before the first zero, never past the field's end.
std::string_view fieldBytes(const char* field, std::size_t fieldSize);
std::string fieldToUtf8(const char* field, std::size_t fieldSize);

}  // namespace setfile

enum class RecordTextResult { Ok, TooLong, NotEncodable };

namespace setfile {

// Writes utf8 into the field with its terminating zero, zero-filling the rest. On failure the
// field is left unchanged.
RecordTextResult storeRecordText(char* field, std::size_t fieldSize, std::string_view utf8);

template <std::size_t N>
std::string recordText(const char (&field)[N]) { return fieldToUtf8(field, N); }
template <std::size_t N>
RecordTextResult setRecordText(char (&field)[N], std::string_view utf8) { return storeRecordText(field, N, utf8); }

// The longest prefix of utf8 (whole characters) whose encoding fits maxBytes bytes.
std::string truncateToBytes(std::string_view utf8, std::size_t maxBytes);

// Text read from a card made safe for a terminal or a log line: control characters (C0, DEL
// and the C1 range U+0080..U+009F) and the backslash are escaped (\n, \t, \x1b, \u009b, \\),
// so a crafted card can neither drive the terminal nor fake lines. Bytes that are not UTF-8
// are escaped as \xHH. With keepBackslash the backslash stays as it is (a message naming a
// Windows path: "C:\card", not "C:\\card"); everything that could drive the terminal is still
// escaped.
std::string printable(std::string_view text, bool keepBackslash = false);

}  // namespace setfile
