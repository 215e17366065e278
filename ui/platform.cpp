#include "ui/platform.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStorageInfo>
#include <QString>
#include <QTimeZone>
#include <QUrl>

#include "setfile/card_volume.h"

namespace {

QString toQt(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

constexpr S_UI_STRING_SET kYes{{"是", "Yes"}};
constexpr S_UI_STRING_SET kNo{{"否", "No"}};
constexpr S_UI_STRING_SET kOk{{"确定", "OK"}};

// A volume an SD card reader mounts: a FAT or exFAT file system on a removable mount point.
bool looksRemovable(const QStorageInfo& v)
{
    const QString type = QString::fromLatin1(v.fileSystemType()).toLower();
    const bool fat = type == QLatin1String("vfat") || type == QLatin1String("exfat") ||
                     type == QLatin1String("fat") || type == QLatin1String("fat32") || type == QLatin1String("msdos") ||
                     // the same file systems through their user-space drivers
                     type == QLatin1String("fuse.fusefat") || type == QLatin1String("fuse.exfat");
#ifdef Q_OS_WIN
    // A card reader's slot is a removable drive, whatever the card is formatted with.
    return setfile::isRemovableDrive(QDir::toNativeSeparators(v.rootPath()).toStdString())
           || (fat && v.rootPath() != QDir::rootPath());
#else
    const QString root = v.rootPath();
    return fat && (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/")) ||
                   root.startsWith(QLatin1String("/mnt/")) || root.startsWith(QLatin1String("/Volumes/")));
#endif
}

class QtPlatform final : public Platform {
public:
    // Texts break their lines with "\r\n", and one with a lone "\r"; a Qt label breaks on "\n".
    static QString messageBoxText(const std::string& text)
    {
        return toQt(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }

    void showMessage(QWidget* owner, const std::string& text, const std::string& caption, UiIcon icon,
                     std::uint8_t language) override
    {
        QMessageBox box(icon == UiIcon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                        toQt(caption), messageBoxText(text),
                        QMessageBox::Ok, owner);
        // The box speaks the interface language, its button included.
        box.button(QMessageBox::Ok)->setText(toQt(catalogue::uiText(kOk, language)));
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

    std::vector<RemovableVolume> removableVolumes() override
    {
        std::vector<RemovableVolume> volumes;
        for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
            if (!v.isValid() || !v.isReady() || !looksRemovable(v))
                continue;
            const QString root = QDir::toNativeSeparators(v.rootPath());
            const QString name = v.name().isEmpty() ? root : v.name() + QStringLiteral(" (") + root + QLatin1Char(')');
            volumes.push_back({name.toStdString(), root.toStdString()});
        }
        return volumes;
    }

    bool askYesNo(QWidget* owner, const std::string& text, const std::string& caption, std::uint8_t language) override
    {
        QMessageBox box(QMessageBox::Question, toQt(caption), messageBoxText(text), QMessageBox::Yes | QMessageBox::No,
                        owner);
        box.setDefaultButton(QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(toQt(catalogue::uiText(kYes, language)));
        box.button(QMessageBox::No)->setText(toQt(catalogue::uiText(kNo, language)));
        return box.exec() == QMessageBox::Yes;
    }

    bool showSuccess(QWidget* owner, const std::string& text, const std::string& caption,
                     const std::string& openLabel, std::uint8_t language) override
    {
        QMessageBox box(QMessageBox::Information, toQt(caption), messageBoxText(text), QMessageBox::Ok, owner);
        box.button(QMessageBox::Ok)->setText(toQt(catalogue::uiText(kOk, language)));
        QPushButton* open = box.addButton(toQt(openLabel), QMessageBox::ActionRole);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
        return box.clickedButton() == open;
    }

    CloseAnswer askWriteOnClose(QWidget* owner, const std::string& text, const std::string& caption,
                                const std::string& writeLabel, const std::string& discardLabel,
                                const std::string& cancelLabel) override
    {
        QMessageBox box(QMessageBox::Question, toQt(caption), messageBoxText(text),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
        box.button(QMessageBox::Save)->setText(toQt(writeLabel));
        box.button(QMessageBox::Discard)->setText(toQt(discardLabel));
        box.button(QMessageBox::Cancel)->setText(toQt(cancelLabel));
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Save: return CloseAnswer::Write;
        case QMessageBox::Discard: return CloseAnswer::Discard;
        default: return CloseAnswer::Cancel;
        }
    }

    void openFolder(const std::string& folder) override
    {
        QDesktopServices::openUrl(QUrl::fromLocalFile(toQt(folder)));
    }

    LocalClock localDateTime() override { return setfile::localClockNow(); }

    std::string timeZoneName() override { return QTimeZone::systemTimeZoneId().toStdString(); }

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

Platform& ui::platform() { return *s_platform; }

void ui::installPlatform(Platform* p) { s_platform = p ? p : &s_qtPlatform; }

std::uint8_t ui::systemLanguage() { return catalogue::uiLanguageFromLocale(ui::platform().systemLocaleName()); }

void ui::showMessage(QWidget* owner, const S_UI_STRING_SET& text, const S_UI_STRING_SET& caption, UiIcon icon,
                     std::uint8_t language)
{
    ui::showMessage(owner, catalogue::uiText(text, language), caption, icon, language);
}

void ui::showMessage(QWidget* owner, std::string_view text, const S_UI_STRING_SET& caption, UiIcon icon,
                     std::uint8_t language)
{
    ui::platform().showMessage(owner, std::string(text), std::string(catalogue::uiText(caption, language)), icon,
                               language);
}

bool ui::askYesNo(QWidget* owner, const S_UI_STRING_SET& text, std::uint8_t language)
{
    return ui::platform().askYesNo(owner, std::string(catalogue::uiText(text, language)),
                                   std::string(catalogue::uiText(UiText::kCaptionNotice, language)), language);
}

void ui::showSuccess(QWidget* owner, const S_UI_STRING_SET& success, const std::vector<std::string>& written,
                     const std::string& folder, std::uint8_t language)
{
    constexpr S_UI_STRING_SET kOpenFolder{{"打开文件夹", "Open Folder"}};
    std::string text(catalogue::uiText(success, language));
    for (const std::string& path : written)
        text += "\r\n" + path;
    if (ui::platform().showSuccess(owner, text, std::string(catalogue::uiText(UiText::kCaptionNotice, language)),
                                   std::string(catalogue::uiText(kOpenFolder, language)), language))
        ui::platform().openFolder(folder);
}
