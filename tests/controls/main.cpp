// Widget tests need the application object first, and the program's own
// bitmaps registered. Listing the tests runs this outside the tests'
// environment, hence the offscreen default.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include "controls/Resources.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont("DejaVu Sans", 9));
    QApplication::setQuitOnLastWindowClosed(false);
    InitAppResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
