// The pictures at the screen's density: the same tests run once for each
// device pixel ratio that CTest sets through QT_SCALE_FACTOR (1, 1.5 and 2),
// on Qt's offscreen platform, before the application starts.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("GSETTINGS_BACKEND", "memory");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
