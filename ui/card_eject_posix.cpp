// Ejecting a card on Linux: the desktop's disk service unmounts it and powers its reader's slot
// off, through its command-line client, as the file manager's eject does.

#include <QProcess>
#include <QStringList>

#include "ui/platform.h"

namespace {

// Runs udisksctl with arguments; nothing on success, else what it (or the system) said.
std::optional<std::string> udisks(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral("udisksctl"), arguments);
    if (!p.waitForStarted(5000))
        return ("udisksctl: " + p.errorString()).toStdString();
    // Unmounting flushes what is still to be written: that may take a while on a slow card.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(1000);
        return std::string("udisksctl: timed out");
    }
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return std::nullopt;
    QString reason = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (reason.isEmpty())
        reason = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return (reason.isEmpty() ? QStringLiteral("udisksctl failed") : reason).toStdString();
}

}  // namespace

std::optional<std::string> ui::ejectDevice(const std::string& device)
{
    const QString dev = QString::fromStdString(device);
    if (auto reason = udisks({QStringLiteral("unmount"), QStringLiteral("--no-user-interaction"), QStringLiteral("-b"), dev}))
        return reason;
    // Unmounted, the card is safe to remove; a card image or a reader that cannot be powered off
    // stays as it is.
    (void)udisks({QStringLiteral("power-off"), QStringLiteral("--no-user-interaction"), QStringLiteral("-b"), dev});
    return std::nullopt;
}
