#include "ui/platform.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QString>

namespace {

QString toQt(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

class QtPlatform final : public Platform {
public:
    // Texts break their lines with "\r\n", and one with a lone "\r"; a Qt label breaks on "\n".
    static QString messageBoxText(const std::string& text)
    {
        return toQt(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }

    void showMessage(QWidget* owner, const std::string& text, const std::string& caption, UiIcon icon) override
    {
        QMessageBox box(icon == UiIcon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                        toQt(caption), messageBoxText(text),
                        QMessageBox::Ok, owner);
        // The box speaks the interface language, its button included.
        if (g_byUiLanguage == UI_LANGUAGE_CHINESE)
            box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.exec();
    }

    std::optional<std::string> chooseFolder(QWidget* owner, const std::string& startFolder) override
    {
        const QString dir = QFileDialog::getExistingDirectory(owner, QString(), toQt(startFolder),
                                                              QFileDialog::ShowDirsOnly);
        if (dir.isEmpty())
            return std::nullopt;
        return QDir::toNativeSeparators(dir).toStdString();
    }

    LocalClock localDateTime() override { return LocalClock_Now(); }

    std::string systemLocaleName() override { return QLocale::system().name().toStdString(); }

    std::optional<std::string> currentDirectory() override
    {
        const QString dir = QDir::currentPath();
        if (dir.isEmpty())
            return std::nullopt;
        return QDir::toNativeSeparators(dir).toStdString();
    }
};

QtPlatform s_qtPlatform;
Platform* s_platform = &s_qtPlatform;

}  // namespace

Platform& Platform_Get() { return *s_platform; }

void Platform_Install(Platform* p) { s_platform = p ? p : &s_qtPlatform; }

std::uint8_t Platform_SystemLanguage() { return UiLanguage_FromSystemLocale(Platform_Get().systemLocaleName()); }

void UiMessage(QWidget* owner, const S_UI_STRING_SET& text, const S_UI_STRING_SET& caption, UiIcon icon)
{
    UiMessage(owner, UiStringSet_Get(text), caption, icon);
}

void UiMessage(QWidget* owner, std::string_view text, const S_UI_STRING_SET& caption, UiIcon icon)
{
    Platform_Get().showMessage(owner, std::string(text), std::string(UiStringSet_Get(caption)), icon);
}
