// Run from inside an installed program folder, as trailcfg.exe would be: Qt computes where its
// files are from the folder of Qt6Core.dll and of the program. Exits 0 when the
// Chinese translation of Qt's own texts loads from the folder's translations\ and the Windows
// platform plugin is found in the folder's platforms\.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

namespace {
bool inside(const QString& path, const QString& folder)
{
    const QString clean = QDir::cleanPath(path);
    return clean.compare(folder, Qt::CaseInsensitive) == 0 ||
           clean.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive);
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    int problems = 0;

    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    std::printf("Qt's translations: %s\n", qPrintable(QDir::toNativeSeparators(translations)));
    QTranslator translator;
    if (!inside(translations, folder)) {
        std::printf("  not inside the program's folder %s\n", qPrintable(QDir::toNativeSeparators(folder)));
        ++problems;
    } else if (!translator.load(QStringLiteral("qtbase_zh_CN"), translations)) {
        std::printf("  qtbase_zh_CN does not load from there\n");
        ++problems;
    } else if (translator.translate("QPlatformTheme", "Cancel").isEmpty()) {
        std::printf("  qtbase_zh_CN has no Chinese for the Cancel button\n");
        ++problems;
    }

    bool platform = false;
    for (const QString& dir : QCoreApplication::libraryPaths()) {
        std::printf("Qt's plugins: %s\n", qPrintable(QDir::toNativeSeparators(dir)));
        platform = platform || (inside(dir, folder) && QFileInfo::exists(dir + QStringLiteral("/platforms/qwindows.dll")));
    }
    if (!platform) {
        std::printf("  none holds platforms\\qwindows.dll inside the program's folder\n");
        ++problems;
    }
    return problems == 0 ? 0 : 1;
}
