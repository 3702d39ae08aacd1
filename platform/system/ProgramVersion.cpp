/*
 * Fills the four numbers from the KAVEX_VERSION_* macros, which the build must define.
 */
#include "platform/system/ProgramVersion.h"

namespace kavex::system {

FileVersion programFileVersion()
{
    return {KAVEX_VERSION_MAJOR, KAVEX_VERSION_MINOR, KAVEX_VERSION_PATCH, KAVEX_VERSION_TWEAK};
}

}  // namespace kavex::system
