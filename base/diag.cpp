/*
 * Formats each diagnostic line printf-style and hands it to one process-wide sink, or writes it to
 * standard output while that sink is empty. setDiagSink swaps the sink and returns the old one,
 * which DiagCapture keeps so that it can collect text and then restore it.
 */
#include "base/diag.h"

#include <cstdarg>
#include <vector>

namespace {
DiagSink& currentSink()
{
    static DiagSink sink;
    return sink;
}

#if defined(__GNUC__) || defined(__clang__)
__attribute__((format(printf, 2, 0)))
#endif
void send(DiagTopic topic, const char* format, std::va_list args)
{
    char small[512];
    std::va_list again;
    va_copy(again, args);
    // A copy of the arguments is kept because args cannot be read again after this call. A
    // 600-character text gives n = 600, too long for the 512-byte buffer, so it is formatted a
    // second time into 601 bytes, one of them for the terminator.
    const int n = std::vsnprintf(small, sizeof small, format, args);
    if (n < 0) {
        va_end(again);
        return;
    }
    std::string_view text;
    std::vector<char> large;
    if (static_cast<std::size_t>(n) < sizeof small) {
        text = std::string_view(small, static_cast<std::size_t>(n));
    } else {
        large.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(large.data(), large.size(), format, again);
        text = std::string_view(large.data(), static_cast<std::size_t>(n));
    }
    va_end(again);

    if (const DiagSink& sink = currentSink())
        sink(topic, text);
    else
        std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

void base::diagFile(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    send(DiagTopic::File, format, args);
    va_end(args);
}

void base::diagPage(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    send(DiagTopic::Pages, format, args);
    va_end(args);
}

DiagSink base::setDiagSink(DiagSink sink)
{
    DiagSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

DiagSink base::diagStreamSink(std::FILE* stream)
{
    return [stream](DiagTopic, std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fflush(stream);
    };
}

DiagSink base::diagDiscardSink()
{
    return [](DiagTopic, std::string_view) {};
}

DiagCapture::DiagCapture()
{
    m_previous = base::setDiagSink([this](DiagTopic, std::string_view text) { m_text.append(text); });
}

DiagCapture::~DiagCapture() { base::setDiagSink(std::move(m_previous)); }
