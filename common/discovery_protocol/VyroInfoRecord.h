#pragma once
// The two layouts of a device table entry: discovery keeps SSID and subnet
// mask, the wizard keeps a longer printer text. Both are plain bytes, so a
// cleared table is all zeros.

#include "common/discovery_protocol/WireFormat.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace kavex::protocol {

// The entry of discovery's table.
struct VyroInfoRecord {
    char vyroIP[32];      // the answering device's address, dotted decimal
    char printer[128];    // PrinterName, at most 127 characters
    char ssid[33];        // SSID, all 32 characters when it fills its field
    char subnetMask[32];  // SubnetMask, at most 31 characters
    char product[32];     // productNameOf(), at most 31 characters
    std::int32_t bFlag;   // 1 = in use
};

// The entry of the wizard's table.
struct WizardVyroInfoRecord {
    char vyroIP[32];
    char printer[256];  // the text from PrinterName to its first NUL, which may run on past the field
    char product[32];
    std::int32_t bFlag;
};

static_assert(std::is_trivially_copyable_v<VyroInfoRecord> && std::is_standard_layout_v<VyroInfoRecord>);
static_assert(std::is_trivially_copyable_v<WizardVyroInfoRecord> && std::is_standard_layout_v<WizardVyroInfoRecord>);

// The product a device answer names: fixed by ModelCode, else its ProductName.
std::string_view productNameOf(const PacketBuffer& answer);

// Fill a free (all-zero) entry from a device answer; bFlag is set last.
void fillRecord(VyroInfoRecord& record, std::string_view address, const PacketBuffer& answer);
void fillRecord(WizardVyroInfoRecord& record, std::string_view address, const PacketBuffer& answer);

}  // namespace kavex::protocol
