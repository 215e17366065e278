// Start-up of the program to its main window, against a bare Qt dialog program.
// "main" starts the way the program does and quits once the main window is shown;
// "bare" shows an empty QDialog and quits. bench/startup.sh times whole processes.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstring>

#include "app/navigator.h"
#include "res/artwork.h"

int main(int argc, char** argv)
{
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (bare) {
        QDialog dialog;
        dialog.show();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return app.exec();
    }
    app.setQuitOnLastWindowClosed(false);
    app.setWindowIcon(Artwork_AppIcon());
    Navigator navigator;
    navigator.start();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
