/*
 * Sorts a datagram by its header fields alone and names the sorts the receiver rejects; classify
 * reads no buffer or socket.
 */
#include "common/discovery_protocol/DatagramClass.h"

namespace kavex::protocol {

DatagramClass classify(const NetPacketHeader& header)
{
    if (header.ServiceID != NET_SERVICE_ID_VYRO_INFO)
        return DatagramClass::UnsupportedService;
    if (header.PacketType == NET_PACKET_TYPE_CMD)
        return DatagramClass::Query;
    if (header.PacketType != NET_PACKET_TYPE_RES)
        return DatagramClass::UnknownType;
    if (header.OpCode != NET_CMD_ID_GETINFO)
        return DatagramClass::UnknownCommand;
    return DatagramClass::DeviceAnswer;
}

bool isRejected(DatagramClass datagramClass)
{
    // Only a device answer and a query pass, so every other class, including any later added to
    // the enum, counts as rejected.
    return datagramClass != DatagramClass::DeviceAnswer && datagramClass != DatagramClass::Query;
}

}  // namespace kavex::protocol
