/*
 * Test double for System: each override returns the public field beside it, so a test sets only
 * the fields it cares about and hands the object to the code under test.
 */
#pragma once
// A System for tests: answers with what it holds.

#include "platform/system/System.h"

namespace kavex::system {

class FakeSystem : public System
{
public:
    OsVersionInfo versionInfo = windowsXp();
    LANGID languageId = kEnglishUnitedStates;
    // Empty by default, and unlike the host no folder is created for it.
    std::filesystem::path systemFolderPath;
    std::filesystem::path temporaryFolderPath = "/tmp";
    std::string name = "TESTPC";

    OsVersionInfo versionEx() const override { return versionInfo; }
    LANGID defaultLanguageId() const override { return languageId; }
    std::filesystem::path systemFolder() const override { return systemFolderPath; }
    std::filesystem::path temporaryFolder() const override { return temporaryFolderPath; }
    std::string computerName() const override { return name; }
};

}  // namespace kavex::system
