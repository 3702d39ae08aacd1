#pragma once
// GetSystemDefaultLangID: the user's language from the locale environment.

#include "platform/system/Environment.h"
#include "platform/win32/Win32Types.h"

#include <string_view>

namespace kavex::system {

using LANGID = win32::WORD;

inline constexpr LANGID kEnglishUnitedStates = 1033;

// The Windows language ID for a locale name ("de_CH.UTF-8", "zh_TW",
// "pt_BR@euro"). Each language maps to the one ID the language files use,
// whatever the region (de_AT and de_CH give German's 1031, en_GB 1033, es_MX
// 3082), except where the region picks another language file: Chinese in
// Taiwan, Hong Kong and Macau is Traditional (1028), elsewhere Simplified
// (2052); Portuguese in Brazil is 1046, elsewhere 2070. C, POSIX, an empty
// name and languages not in the table give 1033.
LANGID languageIdForLocale(std::string_view locale);

// The locale is the first non-empty one of LC_ALL, LC_MESSAGES and LANG.
LANGID systemDefaultLanguageId(const EnvironmentLookup& environment);

}  // namespace kavex::system
