#pragma once
// Diagnostic lines: printf-style notes on what the program read, wrote and decided. They
// carry no contract. They go to standard output unless a program sets another sink: the CLI
// keeps standard output for its results, the fuzzer discards them, tests capture them.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

using DiagSink = std::function<void(std::string_view text)>;

// Formats like printf and hands the text to the sink.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((format(printf, 1, 2)))
#endif
void Diag_Printf(const char* format, ...);

// Installs sink; an empty sink goes back to standard output. Returns the sink it replaces.
DiagSink Diag_SetSink(DiagSink sink);
// A sink that writes to stream (flushed after each text).
DiagSink Diag_StreamSink(std::FILE* stream);
// A sink that drops every text.
DiagSink Diag_DiscardSink();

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
