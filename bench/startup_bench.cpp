// Start-up of the program to its main window: starts the way app/main.cpp does and quits once
// the main window has been painted. bench/startup.sh times whole processes against
// bench/bare_dialog.cpp.

#include <QApplication>

#include "app/app_setup.h"
#include "app/navigator.h"
#include "bench/first_frame.h"

int main(int, char** argv)
{
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    app::prepareApplication(app);
    Navigator navigator;
    QObject::connect(&navigator, &Navigator::pageOpened, &app, [](QDialog* page) {
        new FirstFrame(page, [] { QCoreApplication::quit(); });
    });
    navigator.start();
    return app.exec();
}
