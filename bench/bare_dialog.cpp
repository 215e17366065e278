// The yardstick of bench/startup.sh: a bare Qt Widgets program (linked to Qt Widgets alone)
// that shows an empty QDialog and quits once it has been painted.

#include <QApplication>
#include <QDialog>

#include "bench/first_frame.h"

int main(int, char** argv)
{
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QDialog dialog;
    new FirstFrame(&dialog, [] { QCoreApplication::quit(); });
    dialog.show();
    return app.exec();
}
