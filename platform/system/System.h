#pragma once
// What the programs ask Windows about the machine they run on. HostSystem
// answers for this machine; FakeSystem (FakeSystem.h) holds fixed answers
// for tests of the callers.

#include "platform/system/LanguageId.h"
#include "platform/system/OsVersionInfo.h"

#include <filesystem>
#include <string>

namespace kavex::system {

class System
{
public:
    virtual ~System() = default;

    // GetVersionExA.
    virtual OsVersionInfo versionEx() const = 0;
    // GetVersion: the same numbers, packed.
    win32::DWORD version() const { return packedVersion(versionEx()); }

    // GetSystemDefaultLangID.
    virtual LANGID defaultLanguageId() const = 0;
    // GetSystemDirectory, as a Linux path.
    virtual std::filesystem::path systemFolder() const = 0;
    // GetTempPath, as a Linux path.
    virtual std::filesystem::path temporaryFolder() const = 0;
    // GetComputerName: at most 15 characters.
    virtual std::string computerName() const = 0;
};

}  // namespace kavex::system
