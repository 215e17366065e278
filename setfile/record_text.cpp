/*
 * Converts record text fields between the UTF-8 the program holds and the bytes of the PC's code
 * page (GBK or Windows-1252), through the Win32 conversion calls on Windows and iconv elsewhere.
 * Each conversion asks recordCodePage again, so an override set by setRecordCodePage applies from
 * the next call on. Encoding refuses the whole text as soon as one character fails, while decoding
 * goes character by character and turns what it cannot read into U+FFFD. The field helpers stop
 * reading at the first zero or at the field's end, and printable escapes text for terminals and
 * logs.
 */
#include "setfile/record_text.h"

#include <cstdio>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include "catalogue/ui_string_set.h"

namespace {

// Process-wide, not per session: the code page is the system's, a fact of the process, which the CLI's option overrides for the whole run.
std::optional<RecordCodePage> s_overrideCodePage;

#ifndef _WIN32
// Checks the variables in POSIX precedence, LC_ALL over LC_CTYPE over LANG, skipping unset or
// empty ones; an empty view results when none is set.
std::string_view systemLocaleName()
{
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v)
            return v;
    }
    return {};
}
#endif

// Length of the UTF-8 sequence that starts with lead byte c (1 for a stray byte).
std::size_t utf8SequenceLength(unsigned char c)
{
    // Only the lead byte is looked at: 0xE4 matches 1110xxxx and gives 3. Continuation bytes
    // (10xxxxxx) and 0xF8..0xFF fall through to 1, so a scan that meets them moves on one byte at
    // a time.
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}

#ifndef _WIN32
const char* iconvName(RecordCodePage cp)
{
    // Any value other than Gbk gets the Windows-1252 name.
    return cp == RecordCodePage::Gbk ? "GBK" : "WINDOWS-1252";
}

// Converts one whole input; returns nullopt on any character that cannot be converted and
// reports the offset of the failing input byte.
std::optional<std::string> convert(const char* to, const char* from, std::string_view in, std::size_t* failAt)
{
    iconv_t cd = iconv_open(to, from);
    // A failed open, such as a name iconv does not know, reports offset 0 and no text.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (failAt) *failAt = 0;
        return std::nullopt;
    }
    std::string out;
    // Four output bytes per input byte plus slack covers either direction used here, so a single
    // iconv call is meant to convert all of the input.
    std::vector<char> buf(in.size() * 4 + 16);
    // iconv's signature takes a non-const char** for its input, hence the cast; the input is only
    // read.
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = buf.data();
    std::size_t outLeft = buf.size();
    const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (r != static_cast<std::size_t>(-1))
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    iconv_close(cd);
    // iconv may also report "irreversible" conversions through a positive count; glibc does
    // so for characters it replaced, which must count as failures too.
    if (r == static_cast<std::size_t>(-1) || r > 0 || inLeft != 0) {
        // inLeft counts the unconsumed bytes, so the difference is where conversion stopped: 5
        // input bytes with 2 left gives offset 3.
        if (failAt) *failAt = in.size() - inLeft;
        return std::nullopt;
    }
    out.assign(buf.data(), static_cast<std::size_t>(outPtr - buf.data()));
    return out;
}
#else
UINT windowsCodePage(RecordCodePage cp)
{
    // 936 is the Windows code page number for GBK, the same value recordCodePage tests GetACP
    // against.
    return cp == RecordCodePage::Gbk ? 936 : 1252;
}

// Windows-1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined, but Windows maps them to the
// C1 controls of the same number and back. They stay undefined here as on every other PC, so
// a field reads and writes the same everywhere.
bool undefinedIn1252(RecordCodePage cp, const char* bytes, int n)
{
    // Only a one-byte Windows-1252 result is tested; any GBK form passes.
    if (cp != RecordCodePage::Windows1252 || n != 1)
        return false;
    const auto b = static_cast<unsigned char>(bytes[0]);
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}
#endif

}  // namespace

RecordCodePage setfile::recordCodePage()
{
    // An override set through setRecordCodePage wins on every platform.
    if (s_overrideCodePage)
        return *s_overrideCodePage;
#ifdef _WIN32
    // Only ANSI code page 936 selects GBK; every other code page is treated as Windows-1252.
    return GetACP() == 936 ? RecordCodePage::Gbk : RecordCodePage::Windows1252;
#else
    // The same rule that makes the interface Chinese.
    return catalogue::uiLanguageFromLocale(systemLocaleName()) == UI_LANGUAGE_CHINESE ? RecordCodePage::Gbk
                                                                                   : RecordCodePage::Windows1252;
#endif
}

void setfile::setRecordCodePage(std::optional<RecordCodePage> codePage)
{
    s_overrideCodePage = codePage;
}

const char* setfile::codePageName(RecordCodePage codePage)
{
    return codePage == RecordCodePage::Gbk ? "GBK" : "Windows-1252";
}

std::optional<std::string> setfile::recordTextFromUtf8(std::string_view utf8, std::string* badChar)
{
    // Pure ASCII is returned as it is, with no conversion call, since both code pages keep bytes
    // below 0x80 unchanged.
    bool ascii = true;
    for (unsigned char c : utf8)
        if (c >= 0x80) { ascii = false; break; }
    if (ascii)
        return std::string(utf8);
#ifdef _WIN32
    // The code page is read once, so the whole text is encoded under one choice.
    const RecordCodePage codePage = setfile::recordCodePage();
    const UINT cp = windowsCodePage(codePage);
    // Go character by character so the first unencodable one can be named.
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        // n is clamped to the bytes left, so a lead byte near the end that announces more bytes
        // than remain gives a short sequence, which MB_ERR_INVALID_CHARS rejects.
        const std::size_t n = std::min(utf8SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        wchar_t wide[4];
        const int wn = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data() + i, static_cast<int>(n), wide, 4);
        char bytes[8];
        BOOL usedDefault = FALSE;
        // WC_NO_BEST_FIT_CHARS together with usedDefault makes a character with no exact byte form
        // fail, instead of becoming a look-alike or the default character.
        const int bn = wn > 0 ? WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide, wn, bytes, 8, nullptr, &usedDefault) : 0;
        if (bn <= 0 || usedDefault || undefinedIn1252(codePage, bytes, bn)) {
            if (badChar) *badChar = std::string(utf8.substr(i, n));
            return std::nullopt;
        }
        // A CJK character under GBK adds two bytes here; a Windows-1252 letter adds one.
        out.append(bytes, static_cast<std::size_t>(bn));
        i += n;
    }
    return out;
#else
    std::size_t failAt = 0;
    // iconv converts the whole text at once; on failure failAt is the input offset where it
    // stopped, which may fall inside a character.
    auto out = convert(iconvName(setfile::recordCodePage()), "UTF-8", utf8, &failAt);
    if (!out && badChar) {
        // Step back to the start of the character that failed.
        std::size_t start = std::min(failAt, utf8.size());
        // Continuation bytes carry the top bits 10, so walking back over them lands on the lead
        // byte: with a 3-byte character at 3..5 and failAt 4, start goes back to 3.
        while (start > 0 && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80)
            --start;
        // n is the length the lead byte declares; substr cuts it to the bytes that remain.
        const std::size_t n = start < utf8.size() ? utf8SequenceLength(static_cast<unsigned char>(utf8[start])) : 0;
        *badChar = std::string(utf8.substr(start, n));
    }
    return out;
#endif
}

std::string setfile::recordTextToUtf8(std::string_view bytes)
{
    std::string out;
    // Decoding one character at a time means a bad byte costs one U+FFFD and the rest of the text
    // still reads.
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        // One character: a GBK lead byte takes the next byte with it.
        std::size_t n = 1;
        // Under GBK any byte 0x81..0xFE is taken as a lead byte together with the byte after it; a
        // lead byte at the very end goes alone and so fails to decode.
        if (setfile::recordCodePage() == RecordCodePage::Gbk && c >= 0x81 && c <= 0xFE && i + 1 < bytes.size())
            n = 2;
        const std::string_view ch = bytes.substr(i, n);
#ifdef _WIN32
        wchar_t wide[4];
        // The five undefined Windows-1252 bytes are refused before the call, so they turn into
        // U+FFFD just as they do through iconv.
        const int wn = undefinedIn1252(setfile::recordCodePage(), ch.data(), static_cast<int>(ch.size()))
                           ? 0
                           : MultiByteToWideChar(windowsCodePage(setfile::recordCodePage()), MB_ERR_INVALID_CHARS,
                                                 ch.data(), static_cast<int>(ch.size()), wide, 4);
        char u8[16];
        const int un = wn > 0 ? WideCharToMultiByte(CP_UTF8, 0, wide, wn, u8, 16, nullptr, nullptr) : 0;
        std::optional<std::string> conv;
        if (un > 0) conv = std::string(u8, static_cast<std::size_t>(un));
#else
        auto conv = convert("UTF-8", iconvName(setfile::recordCodePage()), ch, nullptr);
#endif
        // An empty conversion counts as a failure too.
        if (conv && !conv->empty()) {
            out += *conv;
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is consumed on failure, so after a GBK pair that fails, its second
            // byte is decoded again on its own, as plain ASCII when it is below 0x80.
            i += 1;
        }
    }
    return out;
}

std::optional<std::size_t> setfile::recordTextByteLength(std::string_view utf8)
{
    // The length comes from encoding the whole text, so it matches what storeRecordText would
    // write.
    auto bytes = setfile::recordTextFromUtf8(utf8);
    if (!bytes)
        return std::nullopt;
    return bytes->size();
}

std::string_view setfile::fieldBytes(const char* field, std::size_t fieldSize)
{
    if (!field)
        return {};
    // memchr reads at most fieldSize bytes, so an unterminated field stops at its end: a 33-byte
    // field with no zero gives all 33 bytes.
    const void* zero = std::memchr(field, 0, fieldSize);
    const std::size_t n = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - field) : fieldSize;
    return {field, n};
}

std::string setfile::fieldToUtf8(const char* field, std::size_t fieldSize)
{
    return setfile::recordTextToUtf8(setfile::fieldBytes(field, fieldSize));
}

RecordTextResult setfile::storeRecordText(char* field, std::size_t fieldSize, std::string_view utf8)
{
    auto bytes = setfile::recordTextFromUtf8(utf8);
    if (!bytes)
        return RecordTextResult::NotEncodable;
    // The +1 keeps room for the terminator, so a 33-byte field takes at most 32 encoded bytes.
    if (bytes->size() + 1 > fieldSize)
        return RecordTextResult::TooLong;
    // Zero-filling the whole field first leaves no bytes of an older, longer text behind the
    // terminator.
    std::memset(field, 0, fieldSize);
    std::memcpy(field, bytes->data(), bytes->size());
    return RecordTextResult::Ok;
}

std::string setfile::truncateToBytes(std::string_view utf8, std::size_t maxBytes)
{
    std::size_t used = 0;
    std::size_t end = 0;
    while (end < utf8.size()) {
        const std::size_t n = std::min(utf8SequenceLength(static_cast<unsigned char>(utf8[end])), utf8.size() - end);
        // Each character is encoded alone, and one that cannot be encoded counts by its UTF-8
        // length instead. Under GBK with maxBytes 5, "ab" followed by two CJK characters adds up
        // 1+1+2 = 4; the next character would make 6, so "ab" plus one character is returned.
        auto len = setfile::recordTextByteLength(utf8.substr(end, n));
        const std::size_t add = len ? *len : n;
        if (used + add > maxBytes)
            break;
        used += add;
        end += n;
    }
    return std::string(utf8.substr(0, end));
}

std::string setfile::printable(std::string_view text, bool keepBackslash)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Reserving the input size covers text with nothing to escape; escapes grow the string past
    // it.
    out.reserve(text.size());
    auto hexByte = [&](unsigned char b) {
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 15];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            switch (b) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            // Without keepBackslash the backslash is doubled, so an escape sequence in the output
            // cannot be confused with a literal backslash from the input.
            case '\\': out += keepBackslash ? "\\" : "\\\\"; break;
            default:
                // Other C0 controls and DEL become \xHH, e.g. ESC becomes \x1b.
                if (b < 0x20 || b == 0x7F)
                    hexByte(b);
                else
                    out += static_cast<char>(b);
            }
            ++i;
            continue;
        }
        // A whole UTF-8 sequence passes unless it is a C1 control; anything else is escaped.
        const std::size_t len = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
        bool whole = len != 0 && i + len <= text.size();
        // Every following byte must be a continuation byte; if one is not, only the lead byte is
        // escaped and the scan resumes at the next byte.
        for (std::size_t k = 1; whole && k < len; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            hexByte(b);
            ++i;
            continue;
        }
        if (len == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(text[i + 1])));
            out += u;
        } else {
            out.append(text.substr(i, len));
        }
        i += len;
    }
    return out;
}
