#include "app/remembered_choices.h"

#include <QSettings>
#include <QString>

namespace {

// The user's own settings: the registry on Windows, a file in ~/.config elsewhere, unless the
// default format was changed (the tests keep every run's choices in a folder of its own).
QSettings::Format format() { return QSettings::defaultFormat(); }

}  // namespace

RememberedChoices app::loadRememberedChoices()
{
    const QSettings s(format(), QSettings::UserScope, QStringLiteral("trailcfg"), QStringLiteral("trailcfg"));
    return {s.value(QStringLiteral("card/folder")).toString().toStdString(),
            s.value(QStringLiteral("camera/model")).toString().toStdString(),
            s.value(QStringLiteral("deploy/log")).toString().toStdString()};
}

void app::saveRememberedChoices(const RememberedChoices& choices)
{
    // Every opening of the main window saves; a file rewritten (and synced to disk) only when a
    // choice changed keeps the disk out of start-up and of the way back from a page.
    QSettings s(format(), QSettings::UserScope, QStringLiteral("trailcfg"), QStringLiteral("trailcfg"));
    const QString folder = QString::fromStdString(choices.folder);
    const QString model = QString::fromStdString(choices.model);
    if (s.value(QStringLiteral("card/folder")) != folder)
        s.setValue(QStringLiteral("card/folder"), folder);
    if (s.value(QStringLiteral("camera/model")) != model)
        s.setValue(QStringLiteral("camera/model"), model);
    const QString log = QString::fromStdString(choices.deployLog);
    if (s.value(QStringLiteral("deploy/log")).toString() != log)
        s.setValue(QStringLiteral("deploy/log"), log);
}
