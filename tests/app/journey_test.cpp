// A learner's ways through the whole program on the sample tree.
#include <gtest/gtest.h>

#include <QLabel>

#include "JourneyFixture.h"

namespace {

using journey::Program;

TEST(Journey, TheSampleTreeStartsAndExits) {
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    // No language is learned yet: the start shows the languages, silently.
    ASSERT_TRUE(program.Start());
    EXPECT_TRUE(program.Wnd()->isVisible());
    ASSERT_TRUE(program.ModalsMet());
    EXPECT_TRUE(program.messages.empty());
    program.Exit();
    EXPECT_FALSE(program.Wnd()->isVisible());
}

}  // namespace
