#pragma once
// LoadLibrary, GetProcAddress and FreeLibrary over dlopen. A "DLL" of ours is
// an ELF shared object under a Windows name (lprmon.dll, vyromon.dl_); the name
// does not matter to the loader.

#include "platform/win32/Win32Types.h"

#include <filesystem>
#include <string>

namespace kavex::files {

// One loaded library; the destructor frees it. Move-only.
class Library
{
public:
    Library() = default;
    ~Library();
    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Frees a library loaded before. A path without a folder names a file in
    // the current folder (the system's library search is never used).
    // ERROR_MOD_NOT_FOUND when the file does not exist, ERROR_BAD_FORMAT when
    // it exists but cannot be loaded (not a shared object, or one whose own
    // dependencies are missing); loaderMessage() then says why.
    win32::LONG load(const std::filesystem::path& file);

    // The address of an exported symbol, or nullptr (ERROR_PROC_NOT_FOUND, or
    // ERROR_INVALID_HANDLE without a loaded library) when it is not there.
    void* procAddress(const char* name, win32::LONG* error = nullptr) const;

    // procAddress as a function pointer: function<std::uint32_t()>("LprGetVersion").
    template <typename Signature>
    Signature* function(const char* name, win32::LONG* error = nullptr) const
    {
        return reinterpret_cast<Signature*>(procAddress(name, error));
    }

    void free();
    bool isLoaded() const { return m_handle != nullptr; }

    // The loader's explanation of the last failed load, for messages.
    const std::string& loaderMessage() const { return m_loaderMessage; }

private:
    void* m_handle = nullptr;
    std::string m_loaderMessage;
};

}  // namespace kavex::files
