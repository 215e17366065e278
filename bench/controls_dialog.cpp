// A second yardstick for bench/startup.sh: the bare QDialog with one control of each kind the
// main window shows (a titled group box, a label, a list, a radio button and a push button),
// nothing of the program's own. Against the bare dialog it shows what the first text on screen
// costs any Qt program: the font database, glyphs, the style's drawing and the library code
// behind them.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "bench/first_frame.h"

int main(int, char** argv)
{
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QDialog dialog;
    auto* group = new QGroupBox(QStringLiteral("Camera model"));
    auto* inside = new QVBoxLayout(group);
    inside->addWidget(new QRadioButton(QStringLiteral("Earlier series")));
    auto* list = new QComboBox;
    list->addItems({QStringLiteral("QOR-M1"), QStringLiteral("QOR-500-4G")});
    inside->addWidget(list);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(group);
    layout->addWidget(new QLabel(QStringLiteral("menu.dat: not on this card")));
    layout->addWidget(new QPushButton(QStringLiteral("Camera Setup")));
    new FirstFrame(&dialog, [] { QCoreApplication::quit(); });
    dialog.show();
    return app.exec();
}
