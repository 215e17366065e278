#include "app/app_setup.h"

#include <QApplication>

#include "app/diag_log.h"
#include "res/artwork.h"

void AppSetup_Prepare(QApplication& app)
{
    app.setQuitOnLastWindowClosed(false);  // pages come and go; the navigator ends the program
    app.setWindowIcon(Artwork_AppIcon());
    DiagLog_Install();
}
