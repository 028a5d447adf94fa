// The entry point of start-up's tests: they run inside the program's own application object
// (identity, style, font, icon, and the error box for exceptions that escape a handler), on the
// offscreen platform unless a display is asked for, with a fixed locale.

#include "application.h"

#include <QLocale>

#include <gtest/gtest.h>

// An exception that a handler lets out unwinds through QApplication::notify, which Qt builds
// without exception support, so the copies of the event and the guards that notify holds on its
// stack are never destroyed: a few hundred bytes per escaped error, the price of the program going
// on. These tests throw on purpose; only those objects are excused, nothing the program allocates.
// Qt is built without frame pointers, so the fast unwinder loses the frames that name those objects.
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QSinglePointEvent::QSinglePointEvent\n"
           "leak:QMutableEventPoint::detach\n"
           "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n";
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qlv::TApplication app;
    return RUN_ALL_TESTS();
}
