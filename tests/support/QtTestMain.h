// The main of a test program whose tests need a QApplication: widgets on the
// offscreen platform at 96 DPI with the fixed test font. ctest lists the tests
// by running the program outside the tests' environment, so the offscreen
// platform is also the default here.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#define LEXORIN_QT_TEST_MAIN()                                  \
    int main(int argc, char** argv) {                           \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))     \
            qputenv("QT_QPA_PLATFORM", "offscreen");            \
        QApplication app(argc, argv);                           \
        QApplication::setFont(QFont("DejaVu Sans", 9));         \
        QApplication::setQuitOnLastWindowClosed(false);         \
        ::testing::InitGoogleTest(&argc, argv);                 \
        return RUN_ALL_TESTS();                                 \
    }
