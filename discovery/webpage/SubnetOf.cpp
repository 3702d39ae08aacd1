/*
 * Reads both texts into numbers, ANDs each address number with the mask number at the same place,
 * and joins the results with dots, one per address piece.
 */
#include "discovery/webpage/SubnetOf.h"

#include "common/discovery_protocol/DottedAddress.h"

namespace kavex::discovery {

std::string SubnetOf(std::string_view address, std::string_view mask)
{
    const auto a = protocol::dottedNumbers(address);
    const auto m = protocol::dottedNumbers(mask);
    std::string subnet;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (k > 0)
            subnet += '.';
        subnet += std::to_string(a[k] & m[k]);
    }
    return subnet;
}

}  // namespace kavex::discovery
