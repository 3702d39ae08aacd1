#pragma once
// Which answering print server the search page shows.

#include "common/discovery_protocol/VyroInfoRecord.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace kavex::spoolkit {

// The first entry in use with a printer, else entry 0; nothing while no
// entry is in use.
std::optional<std::size_t> serverToShow(const std::vector<protocol::WizardVyroInfoRecord>& entriesInUse);

// A text field of an entry: devices answer in an 8-bit text of their own,
// shown as UTF-8 where it is valid, else as Latin-1, which has a character
// for every byte.
QString entryText(const char* field, std::size_t size);

}  // namespace kavex::spoolkit
