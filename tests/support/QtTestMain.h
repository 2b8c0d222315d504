// The main of a test program whose tests need a QApplication: widgets on the
// offscreen platform at 96 DPI with the fixed test font.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <utility>

namespace testsupport {

inline void UseTestPlatform() {
    for (auto [name, value] : {std::pair{"QT_QPA_PLATFORM", "offscreen"}, std::pair{"QT_FONT_DPI", "96"},
                               std::pair{"SDL_AUDIODRIVER", "dummy"}}) {
        if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
    }
}

}  // namespace testsupport

// Run by hand, and while ctest lists the tests, the programs fall back to the
// test platform: offscreen at 96 DPI, silent dummy audio.
#define LEXORIN_QT_TEST_MAIN()                          \
    int main(int argc, char** argv) {                   \
        testsupport::UseTestPlatform();                 \
        QApplication app(argc, argv);                   \
        QApplication::setFont(QFont("DejaVu Sans", 9)); \
        QApplication::setQuitOnLastWindowClosed(false); \
        ::testing::InitGoogleTest(&argc, argv);         \
        return RUN_ALL_TESTS();                         \
    }
