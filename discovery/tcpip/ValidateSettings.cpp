/*
 * Checks and tidies the dialog's fields before OK writes them, returning the first failure found
 * or nullopt when all pass. ValidateSettings runs a fixed order of steps: the static IP and mask
 * unless DHCP is on, then the gateway, then the NT or 9x DNS addresses, and last a digit and range
 * check over only the addresses that will be written. The fields change in place as it goes, so
 * blanks after a given first octet become "0" and a lone alternate DNS moves to preferred; the
 * caller keeps these changes even when a later step fails.
 */
#include "discovery/tcpip/ValidateSettings.h"

#include "discovery/tcpip/FieldRules.h"

#include <vector>

namespace kavex::discovery {

namespace {

using Focus = ValidationFailure::Focus;

// Gives the exact missing octet so the failure can focus it; e.g. IP texts "10", "", "5", "" give
// 1.
std::optional<int> firstEmpty(const TcpipFields& fields, int firstField)
{
    for (int i = firstField; i < firstField + 4; ++i)
        if (fields.memo[i].isEmpty())
            return i;
    return std::nullopt;
}

bool anyTrailingText(const TcpipFields& fields, int firstField)
{
    for (int i = firstField + 1; i < firstField + 4; ++i)
        if (!fields.memo[i].isEmpty())
            return true;
    return false;
}

// The first octet is left alone; e.g. "192", "", "1", "" becomes "192", "0", "1", "0".
void zeroTrailingBlanks(TcpipFields& fields, int firstField)
{
    for (int i = firstField + 1; i < firstField + 4; ++i)
        if (fields.memo[i].isEmpty())
            fields.memo[i] = QStringLiteral("0");
}

// An address whose first octet is missing while others are given is refused;
// one whose first octet is given gets "0" for its missing octets.
std::optional<ValidationFailure> completeAddress(TcpipFields& fields, int firstField, const char* incomplete)
{
    if (fields.memo[firstField].isEmpty()) {
        if (anyTrailingText(fields, firstField))
            return ValidationFailure{incomplete, Focus::Field, firstField, false};
        // A wholly blank address passes unchanged.
        return std::nullopt;
    }
    zeroTrailingBlanks(fields, firstField);
    return std::nullopt;
}

std::optional<ValidationFailure> checkStaticAddress(const TcpipFields& fields)
{
    if (const auto empty = firstEmpty(fields, kIpAddressField))
        return ValidationFailure{"The IP address is incomplete. Please fill in the blank field.", Focus::Field, *empty};
    const int first = fields.memo[kIpAddressField].toInt();
    // Only first octets 1 to 223 other than 127 pass; e.g. "224" fails with the focus on field 0,
    // and a text that is not a number reads as 0 and fails too.
    if (first > 223 || first == 127 || first < 1)
        return ValidationFailure{"The specified IP address is not valid.", Focus::Field, kIpAddressField, true};
    if (const auto empty = firstEmpty(fields, kSubnetMaskField))
        return ValidationFailure{"The Subnet Mask is incomplete. Please fill in the blank field.", Focus::Field, *empty};
    // Only a mask of four "255" texts is refused here; any other mask passes this step.
    bool allOnes = true;
    for (int i = kSubnetMaskField; i < kSubnetMaskField + 4; ++i)
        allOnes = allOnes && fields.memo[i] == u"255";
    if (allOnes)
        return ValidationFailure{"The Subnet Mask specified is not valid.", Focus::Field, kSubnetMaskField + 3, true};
    return std::nullopt;
}

std::optional<ValidationFailure> checkNtDns(TcpipFields& fields)
{
    if (auto failure = completeAddress(fields, kPreferredDnsField,
                                       "The preferred DNS server is incomplete. Please fill in the blank field."))
        return failure;
    if (auto failure = completeAddress(fields, kAlternateDnsField,
                                       "The alternate DNS server is incomplete. Please fill in the blank field."))
        return failure;
    if (fields.isEmpty(kPreferredDnsField) && !fields.memo[kAlternateDnsField].isEmpty()) {
        fields.setOctets(kPreferredDnsField, fields.octets(kAlternateDnsField));
        fields.setOctets(kAlternateDnsField, {});
    }
    // The octets are compared as texts, so "010" and "10" count as different.
    if (!fields.memo[kPreferredDnsField].isEmpty() && !fields.memo[kAlternateDnsField].isEmpty()
        && fields.octets(kPreferredDnsField) == fields.octets(kAlternateDnsField))
        return ValidationFailure{"The alternate DNS server cannot be the same as the preferred DNS server. Please "
                                 "enter a different IP address for the alternate DNS server.",
                                 Focus::Stay};
    return std::nullopt;
}

std::optional<ValidationFailure> check9xDns(TcpipFields& fields)
{
    // The host name is required only while DNS is on; the DNS server address itself may stay
    // blank.
    if (fields.dns && fields.host.isEmpty())
        return ValidationFailure{"To use DNS, you must specify a host name for your computer.", Focus::Host};
    // The incomplete-address check runs whether or not DNS is on, while the blanks are zeroed only
    // when DNS is on.
    if (fields.memo[kDnsServerField].isEmpty() && anyTrailingText(fields, kDnsServerField))
        return ValidationFailure{"The DNS address is incomplete. Please fill in the blank field.", Focus::Field,
                                 kDnsServerField};
    if (fields.dns && !fields.memo[kDnsServerField].isEmpty())
        zeroTrailingBlanks(fields, kDnsServerField);
    return std::nullopt;
}

// The first fields of the addresses that OK writes.
std::vector<int> writtenAddresses(const TcpipFields& fields, bool ntStyle)
{
    // The order decides which bad field is reported first; e.g. NT style with DHCP on gives 8, 16,
    // 20.
    std::vector<int> addresses;
    if (!fields.dhcp)
        addresses.insert(addresses.end(), {kIpAddressField, kSubnetMaskField});
    addresses.push_back(kGatewayField);
    if (ntStyle)
        addresses.insert(addresses.end(), {kPreferredDnsField, kAlternateDnsField});
    else if (fields.dns)
        addresses.push_back(kDnsServerField);
    return addresses;
}

// The key filter keeps all but digits out of a field, yet an input method,
// a middle-click paste or a drop bypass it: nothing but numbers in range is
// written.
std::optional<ValidationFailure> checkNumbers(const TcpipFields& fields, bool ntStyle)
{
    // Every written address, even one left wholly blank, goes through holdsOnlyDigits and
    // checkRange field by field.
    for (const int address : writtenAddresses(fields, ntStyle)) {
        for (int field = address; field < address + 4; ++field) {
            const QString& text = fields.memo[field];
            if (!holdsOnlyDigits(text))
                return ValidationFailure{kInvalidCharactersMessage, Focus::Field, field, true};
            if (const auto outOfRange = checkRange(field, text))
                return ValidationFailure{outOfRange->message, Focus::Field, field, true};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ValidationFailure> ValidateSettings(TcpipFields& fields, bool ntStyle)
{
    // Under DHCP the IP and mask are skipped here and left out of the number check.
    if (!fields.dhcp) {
        if (auto failure = checkStaticAddress(fields))
            return failure;
    }
    if (auto failure = completeAddress(fields, kGatewayField,
                                       "The gateway address is incomplete. Please fill in the blank field."))
        return failure;
    // Both DNS branches may rewrite fields, so the number check comes last and sees the completed
    // texts.
    if (auto failure = ntStyle ? checkNtDns(fields) : check9xDns(fields))
        return failure;
    return checkNumbers(fields, ntStyle);
}

}  // namespace kavex::discovery
