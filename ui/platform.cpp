/*
 * Implements Platform with Qt message boxes, file dialogs and the card, clock and locale services,
 * and keeps a pointer to the platform in use, the Qt one until installPlatform swaps it. The free
 * ui:: helpers turn string sets into texts of the interface language and then call only through
 * ui::platform(), so an installed double receives every message and answer. showSuccess ties
 * several calls together: it looks up the card holding the written folder, shows the box, then
 * opens the folder or ejects the card and reports the outcome in a second message.
 */
#include "ui/platform.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTimeZone>
#include <QUrl>

#include "setfile/card_eject.h"
#include "setfile/card_mounts.h"
#include "setfile/card_volume.h"

namespace {

// The length is passed explicitly, so a string_view that is not null-terminated converts
// correctly.
QString toQt(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// Button texts for the boxes, picked by catalogue::uiText in the box's language.
constexpr S_UI_STRING_SET kYes{{"是", "Yes"}};
constexpr S_UI_STRING_SET kNo{{"否", "No"}};
constexpr S_UI_STRING_SET kOk{{"确定", "OK"}};

// The cards mounted now (the core's list, the one the command line reads too).
std::vector<RemovableVolume> listCards()
{
    std::vector<RemovableVolume> volumes;
    for (const S_CARD_MOUNT& card : setfile::cardMounts()) {
        // The device comes from ejectableDevice and may be empty, which later keeps the eject
        // button off the success box.
        volumes.push_back({card.label, card.root, card.bytes, card.fileSystem, setfile::ejectableDevice(card)});
    }
    return volumes;
}

class QtPlatform final : public Platform {
public:
    // Texts break their lines with "\r\n", and one with a lone "\r"; a Qt label breaks on "\n".
    static QString messageBoxText(const std::string& text)
    {
        // "\r\n" is replaced before a lone "\r": in the other order "a\r\nb" would become
        // "a\n\nb", an empty line.
        return toQt(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }

    void showMessage(QWidget* owner, const std::string& text, const std::string& caption, UiIcon icon,
                     std::uint8_t language) override
    {
        // Any icon other than Warning shows as Information.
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
        // An empty path is what the dialog returns when the user cancels.
        if (dir.isEmpty())
            return std::nullopt;
        // Native separators give backslashes on Windows; toStdString converts to UTF-8.
        return QDir::toNativeSeparators(dir).toStdString();
    }

    std::optional<std::string> chooseFile(QWidget* owner, FileChoice kind, const std::string& caption,
                                          const std::string& start, const std::string& filter) override
    {
        // Append passes DontConfirmOverwrite so choosing an existing file asks nothing; Save keeps
        // the dialog's overwrite question.
        const QString file = kind == FileChoice::Open
                                 ? QFileDialog::getOpenFileName(owner, toQt(caption), toQt(start), toQt(filter))
                                 : QFileDialog::getSaveFileName(owner, toQt(caption), toQt(start), toQt(filter), nullptr,
                                                                kind == FileChoice::Append ? QFileDialog::DontConfirmOverwrite
                                                                                           : QFileDialog::Options());
        if (file.isEmpty())
            return std::nullopt;
        return QDir::toNativeSeparators(file).toStdString();
    }

    std::vector<RemovableVolume> removableVolumes() override { return listCards(); }

    bool askYesNo(QWidget* owner, const std::string& text, const std::string& caption, std::uint8_t language) override
    {
        QMessageBox box(QMessageBox::Question, toQt(caption), messageBoxText(text), QMessageBox::Yes | QMessageBox::No,
                        owner);
        // With No as default, Enter pressed without looking answers No.
        box.setDefaultButton(QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(toQt(catalogue::uiText(kYes, language)));
        box.button(QMessageBox::No)->setText(toQt(catalogue::uiText(kNo, language)));
        return box.exec() == QMessageBox::Yes;
    }

    SuccessChoice showSuccess(QWidget* owner, const std::string& text, const std::string& caption,
                              const std::string& openLabel, const std::string& ejectLabel,
                              std::uint8_t language) override
    {
        QMessageBox box(QMessageBox::Information, toQt(caption), messageBoxText(text), QMessageBox::Ok, owner);
        box.button(QMessageBox::Ok)->setText(toQt(catalogue::uiText(kOk, language)));
        QPushButton* open = box.addButton(toQt(openLabel), QMessageBox::ActionRole);
        // The eject button exists only when a label is given; otherwise the pointer stays null.
        QPushButton* eject = ejectLabel.empty() ? nullptr : box.addButton(toQt(ejectLabel), QMessageBox::ActionRole);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
        if (box.clickedButton() == open)
            return SuccessChoice::OpenFolder;
        // The eject test comes first so that, with no eject button, a null clickedButton cannot
        // equal the null pointer and read as EjectCard; anything but Open Folder or Eject counts
        // as OK.
        return eject && box.clickedButton() == eject ? SuccessChoice::EjectCard : SuccessChoice::Ok;
    }

    std::optional<std::string> ejectCard(const RemovableVolume& card) override { return setfile::ejectDevice(card.device); }
    CloseAnswer askWriteOnClose(QWidget* owner, const std::string& text, const std::string& caption,
                                const std::string& writeLabel, const std::string& discardLabel,
                                const std::string& cancelLabel) override
    {
        QMessageBox box(QMessageBox::Question, toQt(caption), messageBoxText(text),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
        box.button(QMessageBox::Save)->setText(toQt(writeLabel));
        box.button(QMessageBox::Discard)->setText(toQt(discardLabel));
        box.button(QMessageBox::Cancel)->setText(toQt(cancelLabel));
        // Cancel is both default and escape button, so Enter, Escape and the close box all cancel;
        // the switch's default maps them and any other result to Cancel.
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

// The Qt platform lives for the whole program; s_platform starts pointing at it.
QtPlatform s_qtPlatform;
Platform* s_platform = &s_qtPlatform;

}  // namespace

Platform& ui::platform() { return *s_platform; }

// A null pointer restores the Qt platform rather than leaving none.
void ui::installPlatform(Platform* p) { s_platform = p ? p : &s_qtPlatform; }

std::uint8_t ui::systemLanguage() { return catalogue::uiLanguageFromLocale(ui::platform().systemLocaleName()); }

void ui::showMessage(QWidget* owner, const S_UI_STRING_SET& text, const S_UI_STRING_SET& caption, UiIcon icon,
                     std::uint8_t language)
{
    // Translates the text, then shares the string_view overload's path to the platform.
    ui::showMessage(owner, catalogue::uiText(text, language), caption, icon, language);
}

void ui::showMessage(QWidget* owner, std::string_view text, const S_UI_STRING_SET& caption, UiIcon icon,
                     std::uint8_t language)
{
    // Copies into std::string because Platform's methods take const std::string&.
    ui::platform().showMessage(owner, std::string(text), std::string(catalogue::uiText(caption, language)), icon,
                               language);
}

bool ui::askYesNo(QWidget* owner, const S_UI_STRING_SET& text, std::uint8_t language)
{
    // Every question through this helper carries the Notice caption.
    return ui::platform().askYesNo(owner, std::string(catalogue::uiText(text, language)),
                                   std::string(catalogue::uiText(UiText::kCaptionNotice, language)), language);
}

std::optional<RemovableVolume> ui::cardHolding(const std::string& folder)
{
    // Volumes are matched by id rather than by path, so a folder anywhere below a card's root
    // matches that card; a folder whose volume cannot be read matches none.
    const auto volume = ui::platform().volumeOf(folder);
    if (!volume)
        return std::nullopt;
    for (const RemovableVolume& v : ui::platform().removableVolumes()) {
        // A mounted card whose root yields no volume id is skipped.
        const auto root = ui::platform().volumeOf(v.path);
        if (root && *root == *volume)
            return v;
    }
    return std::nullopt;
}

void ui::showSuccess(QWidget* owner, const S_UI_STRING_SET& success, const std::vector<std::string>& written,
                     const std::string& folder, std::uint8_t language)
{
    constexpr S_UI_STRING_SET kOpenFolder{{"打开文件夹", "Open Folder"}};
    constexpr S_UI_STRING_SET kNotOnACard{{"此文件夹不在可移动存储卡上。", "This folder is not on a removable card."}};
    std::string text(catalogue::uiText(success, language));
    // Each written path goes on its own line; messageBoxText later turns "\r\n" into a Qt line
    // break.
    for (const std::string& path : written)
        text += "\r\n" + path;
    constexpr S_UI_STRING_SET kEject{{"弹出存储卡", "Eject card"}};
    constexpr S_UI_STRING_SET kSafeToRemove{{"可以安全移除存储卡", "Safe to remove"}};
    constexpr S_UI_STRING_SET kNotEjected{{"无法弹出存储卡：", "The card could not be ejected: "}};
    // The card is looked up once, before the box, and serves both the note below and the eject
    // choice.
    const auto card = ui::cardHolding(folder);
    // Written where the program was started (the home folder, "/") rather than onto the card.
    if (!card)
        text += "\r\n" + std::string(catalogue::uiText(kNotOnACard, language));
    // Eject is offered only for a card with a device; an empty label keeps the button off the box.
    const std::string ejectLabel = card && !card->device.empty() ? std::string(catalogue::uiText(kEject, language)) : std::string();
    const SuccessChoice choice =
        ui::platform().showSuccess(owner, text, std::string(catalogue::uiText(UiText::kCaptionNotice, language)),
                                   std::string(catalogue::uiText(kOpenFolder, language)), ejectLabel, language);
    if (choice == SuccessChoice::OpenFolder)
        ui::platform().openFolder(folder);
    // The card check also covers a platform double that answers EjectCard although no eject button
    // was shown.
    if (choice == SuccessChoice::EjectCard && card) {
        // ejectCard returns the system's reason on failure and nothing when the card may be pulled
        // out, hence the two messages.
        if (const auto reason = ui::platform().ejectCard(*card))
            ui::showMessage(owner, std::string(catalogue::uiText(kNotEjected, language)) + *reason,
                            UiText::kCaptionWarning, UiIcon::Warning, language);
        else
            ui::showMessage(owner, kSafeToRemove, UiText::kCaptionNotice, UiIcon::Information, language);
    }
}
