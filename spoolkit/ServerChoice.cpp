/*
 * Picks which discovered server entry the search page shows, and turns the entries' fixed-size
 * text fields into QString.
 */
#include "spoolkit/ServerChoice.h"

#include "common/startup/DeviceText.h"

namespace kavex::spoolkit {

std::optional<std::size_t> serverToShow(const std::vector<protocol::WizardVyroInfoRecord>& entriesInUse)
{
    for (std::size_t i = 0; i < entriesInUse.size(); ++i) {
        // A printer field counts as empty when its first byte is zero.
        if (entriesInUse[i].printer[0] != '\0')
            return i;
    }
    if (entriesInUse.empty())
        return std::nullopt;
    return 0;
}

QString entryText(const char* field, std::size_t size)
{
    return startup::deviceText(field, size);
}

}  // namespace kavex::spoolkit
