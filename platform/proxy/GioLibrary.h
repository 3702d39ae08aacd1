#pragma once
// The GSettings functions of GLib's libgio, taken from the library when first
// needed instead of linked: linked, libgio and the libraries behind it
// (GObject, GModule, libffi, libmount, libblkid, libselinux) are loaded and
// relocated at every start of the program, about a megabyte, for settings
// that only Configure reads.

#include <gio/gio.h>

#include <QLibrary>

namespace kavex::proxy {

class GioLibrary {
public:
    // Loads libgio-2.0.so.0 and takes its functions.
    GioLibrary();

    // False when the library or one of the functions is missing: then none
    // may be called.
    bool loaded() const { return loaded_; }

    decltype(&::g_settings_schema_source_get_default) settings_schema_source_get_default = nullptr;
    decltype(&::g_settings_schema_source_lookup) settings_schema_source_lookup = nullptr;
    decltype(&::g_settings_schema_unref) settings_schema_unref = nullptr;
    decltype(&::g_settings_new_full) settings_new_full = nullptr;
    decltype(&::g_settings_get_string) settings_get_string = nullptr;
    decltype(&::g_settings_get_strv) settings_get_strv = nullptr;
    decltype(&::g_settings_is_writable) settings_is_writable = nullptr;
    decltype(&::g_settings_set_strv) settings_set_strv = nullptr;
    decltype(&::g_settings_sync) settings_sync = nullptr;
    decltype(&::g_object_unref) object_unref = nullptr;
    decltype(&::g_free) free = nullptr;
    decltype(&::g_strfreev) strfreev = nullptr;

private:
    QLibrary library_;
    bool loaded_ = false;
};

}  // namespace kavex::proxy
