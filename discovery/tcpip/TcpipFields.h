#pragma once
// What the TCP/IP dialog shows, as plain data: the 24 one-octet fields and
// the switches and edits around them. The logic reads and changes this; the
// dialog copies it to and from its controls.

#include <QString>

#include <array>

namespace kavex::discovery {

// Index of the first field of each address in TcpipFields::memo (Memo1 is 0).
inline constexpr int kIpAddressField = 0;
inline constexpr int kSubnetMaskField = 4;
inline constexpr int kGatewayField = 8;
inline constexpr int kDnsServerField = 12;  // 9x style
inline constexpr int kPreferredDnsField = 16;
inline constexpr int kAlternateDnsField = 20;
inline constexpr int kFieldCount = 24;

using Octets = std::array<QString, 4>;

struct TcpipFields
{
    std::array<QString, kFieldCount> memo;
    bool dhcp = false;
    bool dns = true;  // 9x style
    QString host;
    QString domain;
    QString searchList;

    Octets octets(int firstField) const;
    void setOctets(int firstField, const Octets& octets);
    bool isEmpty(int firstField) const;
    bool isFilled(int firstField) const;
    // The four texts joined by full stops when all hold text, else "".
    QString address(int firstField) const;
};

// The first field of the address a field belongs to, and whether it is the last.
bool isFirstField(int field);
bool isLastField(int field);

}  // namespace kavex::discovery
