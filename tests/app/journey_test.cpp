// A learner's ways through the whole program on the sample tree.
#include <gtest/gtest.h>

#include <QLabel>

#include "JourneyFixture.h"

namespace {

using journey::Program;

TEST(Journey, TheSampleTreeStartsAndExits) {
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    // Until the panes exist, the start says that it cannot show the first one.
    program.OnModal(Program::AnswerMessage());
    ASSERT_TRUE(program.Start());
    EXPECT_TRUE(program.Wnd()->isVisible());
    ASSERT_TRUE(program.ModalsMet());
    EXPECT_EQ(program.messages, std::vector<std::string>{"User interface error: 0131"});
    program.Exit();
    EXPECT_FALSE(program.Wnd()->isVisible());
}

}  // namespace
