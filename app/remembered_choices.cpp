#include "app/remembered_choices.h"

#include <QSettings>
#include <QString>

RememberedChoices Remembered_Load()
{
    const QSettings s(QSettings::UserScope, QStringLiteral("trailcfg"), QStringLiteral("trailcfg"));
    return {s.value(QStringLiteral("card/folder")).toString().toStdString(),
            s.value(QStringLiteral("camera/model")).toString().toStdString()};
}

void Remembered_Save(const RememberedChoices& choices)
{
    QSettings s(QSettings::UserScope, QStringLiteral("trailcfg"), QStringLiteral("trailcfg"));
    s.setValue(QStringLiteral("card/folder"), QString::fromStdString(choices.folder));
    s.setValue(QStringLiteral("camera/model"), QString::fromStdString(choices.model));
}
