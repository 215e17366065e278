#include "app/app_setup.h"

#include <QApplication>

#include "app/diag_log.h"
#include "res/artwork.h"

void app::prepareApplication(QApplication& app)
{
    app.setQuitOnLastWindowClosed(false);  // pages come and go; the navigator ends the program
    app.setWindowIcon(res::appIcon());
    app::installDiagLog();
}
