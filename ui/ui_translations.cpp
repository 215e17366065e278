/*
 * Keeps at most one Qt base translator installed, remembered in a function-static pointer. The
 * translator is added or removed only when the language switches between Chinese and any other
 * language.
 */
#include "ui/ui_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "catalogue/ui_string_set.h"

void ui::applyTranslations(std::uint8_t language)
{
    static QTranslator* s_chinese = nullptr;
    const bool chinese = language == UI_LANGUAGE_CHINESE;
    // Already in the wanted state, so repeated calls with the same language do nothing.
    if (chinese == (s_chinese != nullptr))
        return;
    if (!chinese) {
        QCoreApplication::removeTranslator(s_chinese);
        delete s_chinese;
        s_chinese = nullptr;
        return;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    // If loading fails, nothing is installed and Qt keeps its English texts.
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    s_chinese = translator;
}
