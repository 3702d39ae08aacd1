// The main of every GoogleTest program that creates widgets: one application
// object for the whole run, as in the real programs, on the platform the test
// runner selects (offscreen under CTest).

#include "platform/ui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    kavex::ui::Application application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
