// The entry point of the tests of the program's shell: they run inside the program's own application
// object (identity, style, font, icon, and the error box for exceptions that escape a handler), on
// the offscreen platform unless a display is asked for, with a fixed locale.

#include "app/application.h"

#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qlv::TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
