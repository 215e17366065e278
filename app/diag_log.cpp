#include "app/diag_log.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/diag.h"

// Info is the lowest level on: a desktop's rules that turn debug output off ("*.debug=false")
// leave these lines alone.
Q_LOGGING_CATEGORY(lcFileDiag, "trailcfg.file", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPagesDiag, "trailcfg.pages", QtInfoMsg)

namespace {

// The handler installed before ours: Qt's own messages keep going where they went. Qt keeps a
// single handler for the whole process, so this is process-wide too.
QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

bool isDiagCategory(const char* category)
{
    return category && (std::strcmp(category, lcFileDiag().categoryName()) == 0 ||
                        std::strcmp(category, lcPagesDiag().categoryName()) == 0);
}

void printLine(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!isDiagCategory(context.category)) {
        if (QtMessageHandler previous = previousHandler())
            previous(type, context, message);
        return;
    }
    // The line as the code wrote it: its own line end, nothing added. Flushed, so a log file
    // holds every line up to the moment the program is killed.
    const QByteArray bytes = message.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void toCategory(DiagTopic topic, std::string_view text)
{
    const std::string line(text);
    if (topic == DiagTopic::File)
        qCInfo(lcFileDiag, "%s", line.c_str());
    else
        qCInfo(lcPagesDiag, "%s", line.c_str());
}

}  // namespace

void app::installDiagLog()
{
    const QtMessageHandler previous = qInstallMessageHandler(printLine);
    if (previous != printLine)
        previousHandler() = previous;
    base::setDiagSink(toCategory);
}
