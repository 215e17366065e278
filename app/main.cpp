// trailcfg: configuration generator for trail cameras. The command line is ignored.

#include <QApplication>
#include <cstdio>

#include "app/app_setup.h"
#include "app/display_check.h"
#include "app/navigator.h"

int main(int argc, char** argv)
{
    const std::string problem = app::displayProblem();
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }

    // Qt sees the program name only, so no option on the command line changes anything.
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 ? argv[0] : const_cast<char*>("trailcfg"), nullptr};
    QApplication app(qtArgc, qtArgv);
    app::prepareApplication(app);

    Navigator navigator;
    QObject::connect(&navigator, &Navigator::programEnded, &app, [](int code) { QCoreApplication::exit(code); });
    navigator.start();
    return app.exec();
}
