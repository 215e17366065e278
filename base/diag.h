#pragma once
// Diagnostic lines: printf-style notes on what the program read, wrote and decided. They
// carry no contract. Each line belongs to a topic: the card files read and written, or the
// pages. They go to standard output unless a program sets another sink: the desktop program
// hands them to its logging categories, the CLI keeps standard output for its results, the
// fuzzer discards them, tests capture them.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

enum class DiagTopic {
    File,   // a card file read or written, the record it holds
    Pages,  // what a page read from its controls, checked and decided
};

using DiagSink = std::function<void(DiagTopic topic, std::string_view text)>;

namespace base {

// Format like printf and hand the text to the sink, as a line of the file code or of a page.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((format(printf, 1, 2)))
#endif
void diagFile(const char* format, ...);
#if defined(__GNUC__) || defined(__clang__)
__attribute__((format(printf, 1, 2)))
#endif
void diagPage(const char* format, ...);

// Installs sink; an empty sink goes back to standard output. Returns the sink it replaces.
DiagSink setDiagSink(DiagSink sink);
// A sink that writes every text to stream (flushed after each text).
DiagSink diagStreamSink(std::FILE* stream);
// A sink that drops every text.
DiagSink diagDiscardSink();

}  // namespace base

// While it lives, every diagnostic text is collected into text(); the previous sink comes back
// when it ends.
class DiagCapture {
public:
    DiagCapture();
    ~DiagCapture();
    DiagCapture(const DiagCapture&) = delete;
    DiagCapture& operator=(const DiagCapture&) = delete;
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    DiagSink m_previous;
};
