#pragma once

#include "platform/ui/Application.h"

// The test program's one Application, made on first use and never destroyed
// (Qt's globals are gone by the time static objects die). The test runner
// selects the offscreen platform.
inline kavex::ui::Application& languageTestApplication()
{
    static int argc = 1;
    static char name[] = "language_components_test";
    static char* argv[] = {name, nullptr};
    static auto* application = new kavex::ui::Application(argc, argv);
    return *application;
}
