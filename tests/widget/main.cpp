// Widget tests (and the pictures at each device pixel ratio) run in-process on
// Qt's offscreen platform with the program's application object
// (theApplication) in place, as the real entry point has it.
#include "platform/entry/qtapplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The desktop's settings stay out of the tests: the privacy key reads its default.
    qputenv("GSETTINGS_BACKEND", "memory");
    CQtApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
