/*
 * Wraps one dlopen handle. load replaces any earlier handle and records why a load failed, and
 * procAddress looks symbols up in the current handle. free is called by the destructor, move
 * assignment and load; it closes the handle once and leaves it null, so a second free does
 * nothing.
 */
#include "platform/files/Library.h"

#include <dlfcn.h>

#include <system_error>
#include <utility>

namespace kavex::files {

Library::~Library()
{
    free();
}

Library::Library(Library&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr))
    , m_loaderMessage(std::move(other.m_loaderMessage))
{
}

Library& Library::operator=(Library&& other) noexcept
{
    // Without this check, self-assignment would free the very handle it is about to take.
    if (this != &other) {
        free();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_loaderMessage = std::move(other.m_loaderMessage);
    }
    return *this;
}

win32::LONG Library::load(const std::filesystem::path& file)
{
    free();
    m_loaderMessage.clear();

    std::error_code error;
    // With an error_code, exists reports false instead of throwing when the file cannot be
    // checked, so that case also gives ERROR_MOD_NOT_FOUND.
    if (file.empty() || !std::filesystem::exists(file, error)) {
        m_loaderMessage = "no such file: " + file.string();
        return win32::ERROR_MOD_NOT_FOUND;
    }

    // Without a slash dlopen would search the system's library folders.
    const std::filesystem::path explicitPath = file.has_parent_path() ? file : std::filesystem::path(".") / file;
    // RTLD_NOW: an unresolved symbol fails the load here, not a call later.
    m_handle = ::dlopen(explicitPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        const char* message = ::dlerror();
        // dlerror may return null; the fallback keeps loaderMessage non-empty for every failed
        // load.
        m_loaderMessage = message != nullptr ? message : "cannot load " + file.string();
        return win32::ERROR_BAD_FORMAT;
    }
    return win32::ERROR_SUCCESS;
}

void* Library::procAddress(const char* name, win32::LONG* error) const
{
    win32::LONG result = win32::ERROR_SUCCESS;
    void* address = nullptr;
    if (m_handle == nullptr) {
        result = win32::ERROR_INVALID_HANDLE;
    } else {
        address = ::dlsym(m_handle, name);
        if (address == nullptr)
            result = win32::ERROR_PROC_NOT_FOUND;
    }
    if (error != nullptr)
        *error = result;
    return address;
}

void Library::free()
{
    if (m_handle != nullptr)
        ::dlclose(std::exchange(m_handle, nullptr));
}

}  // namespace kavex::files
