#pragma once

#include "platform/ui/Application.h"

// The program's one Application, made on first use and never destroyed: Qt's
// own globals are gone by the time static objects die. Tests run on the
// offscreen platform that the test runner selects.
inline kavex::ui::Application& uiTestApplication() {
    static int argc = 1;
    static char name[] = "ui_widgets_test";
    static char* argv[] = {name, nullptr};
    static auto* application = new kavex::ui::Application(argc, argv);
    return *application;
}
