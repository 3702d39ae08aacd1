// The main of every GoogleTest program that creates widgets: one application
// object for the whole run, as in the real programs, on the offscreen platform
// unless the run names another (test discovery runs the program without the
// tests' environment).

#include "platform/ui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kavex::ui::Application application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
