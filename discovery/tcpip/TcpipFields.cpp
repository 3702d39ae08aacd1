/*
 * Treats the 24 field texts as six addresses of four consecutive octet texts, each named by the
 * index of its first field; the helpers read, overwrite, test and join one such run.
 */
#include "discovery/tcpip/TcpipFields.h"

namespace kavex::discovery {

Octets TcpipFields::octets(int firstField) const
{
    return {memo[firstField], memo[firstField + 1], memo[firstField + 2], memo[firstField + 3]};
}

void TcpipFields::setOctets(int firstField, const Octets& octets)
{
    for (int i = 0; i < 4; ++i)
        memo[firstField + i] = octets[i];
}

// A partly typed address is neither empty nor filled: empty needs all four texts blank, filled
// needs all four non-blank.
bool TcpipFields::isEmpty(int firstField) const
{
    for (int i = 0; i < 4; ++i)
        if (!memo[firstField + i].isEmpty())
            return false;
    return true;
}

bool TcpipFields::isFilled(int firstField) const
{
    for (int i = 0; i < 4; ++i)
        if (memo[firstField + i].isEmpty())
            return false;
    return true;
}

QString TcpipFields::address(int firstField) const
{
    if (!isFilled(firstField))
        return {};
    return memo[firstField] + u'.' + memo[firstField + 1] + u'.' + memo[firstField + 2] + u'.' + memo[firstField + 3];
}

bool isFirstField(int field)
{
    return field % 4 == 0;
}

bool isLastField(int field)
{
    // The IP address runs on into the mask; every other address ends at its fourth field.
    return field % 4 == 3 && field != kIpAddressField + 3;
}

}  // namespace kavex::discovery
