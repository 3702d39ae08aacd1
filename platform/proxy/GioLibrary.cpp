/*
 * Loads libgio at run time and fills GioLibrary's function pointers by name; loaded_ is true only
 * when the library and every one of the functions were found.
 */
#include "platform/proxy/GioLibrary.h"

namespace kavex::proxy {
namespace {

template <class Function>
bool take(QLibrary& library, const char* name, Function& function)
{
    // resolve() gives null for a missing symbol, so each pointer is either a found function or
    // nullptr.
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

}  // namespace

// The chain of && stops at the first missing function, leaving it and all later pointers null;
// loaded_ alone tells callers whether any of them may be used.
GioLibrary::GioLibrary() : library_(QStringLiteral("gio-2.0"), 0)
{
    // libgio's own dependencies (GLib, GObject) hold g_free, g_strfreev and
    // g_object_unref; resolving through libgio finds them there.
    loaded_ = library_.load() && take(library_, "g_settings_schema_source_get_default", settings_schema_source_get_default)
              && take(library_, "g_settings_schema_source_lookup", settings_schema_source_lookup)
              && take(library_, "g_settings_schema_unref", settings_schema_unref)
              && take(library_, "g_settings_new_full", settings_new_full)
              && take(library_, "g_settings_get_string", settings_get_string)
              && take(library_, "g_settings_get_strv", settings_get_strv)
              && take(library_, "g_settings_is_writable", settings_is_writable)
              && take(library_, "g_settings_set_strv", settings_set_strv)
              && take(library_, "g_settings_sync", settings_sync) && take(library_, "g_object_unref", object_unref)
              && take(library_, "g_free", free) && take(library_, "g_strfreev", strfreev);
}

}  // namespace kavex::proxy
