#!/usr/bin/python3
"""Sets up python3-dbusmock's NetworkManager template for the tests, and
reports what the client asked of it. Talks to the bus in
DBUS_SYSTEM_BUS_ADDRESS, which the test points at a bus of its own.

  nm_mock.py setup dhcp|static PERMISSION   one Ethernet device eth0 with an
                                            active connection; PERMISSION is
                                            GetPermissions' answer for
                                            settings.modify.system
  nm_mock.py calls                          the Update2 and ActivateConnection
                                            calls so far, as JSON
"""

import json
import os
import socket
import struct
import sys

import dbus

NM = 'org.freedesktop.NetworkManager'
MOCK = 'org.freedesktop.DBus.Mock'
CONNECTION = 'org.freedesktop.NetworkManager.Settings.Connection'


def address_number(text):
    return dbus.UInt32(struct.unpack('<I', socket.inet_aton(text))[0])


def connection_settings(kind):
    ipv4 = {'method': 'auto', 'dns': dbus.Array([address_number('10.0.0.1')], signature='u')}
    if kind == 'static':
        ipv4 = {
            'method': 'manual',
            'address-data': dbus.Array([{'address': '192.168.1.10', 'prefix': dbus.UInt32(24)}],
                                       signature='a{sv}'),
            'addresses': dbus.Array([dbus.Array([address_number('192.168.1.10'), dbus.UInt32(24),
                                                 address_number('192.168.1.1')], signature='u')],
                                    signature='au'),
            'gateway': '192.168.1.1',
            'dns': dbus.Array([address_number('10.0.0.1'), address_number('10.0.0.2')], signature='u'),
            'dns-search': dbus.Array(['corp.example'], signature='s'),
            'may-fail': dbus.Boolean(False),
        }
    return {
        'connection': {'id': 'Office', 'type': '802-3-ethernet', 'uuid': 'b5a2c3e4-0000-4000-8000-000000000001'},
        '802-3-ethernet': {'mtu': dbus.UInt32(1500)},
        'ipv4': ipv4,
    }


def setup(bus, kind, permission):
    main = dbus.Interface(bus.get_object(NM, '/org/freedesktop'), MOCK)
    device = main.AddEthernetDevice('eth0', 'eth0', 100)
    settings = dbus.Interface(bus.get_object(NM, '/org/freedesktop/NetworkManager/Settings'),
                              'org.freedesktop.NetworkManager.Settings')
    connection = settings.AddConnection(dbus.Dictionary(connection_settings(kind), signature='sa{sv}'))
    main.AddActiveConnection([device], connection, '/', 'office', 2)
    dbus.Interface(bus.get_object(NM, connection), MOCK).AddMethod(
        CONNECTION, 'Update2', 'a{sa{sv}}ua{sv}', 'a{sv}', 'self.ConnectionUpdate(self, args[0]); ret = {}')
    dbus.Interface(bus.get_object(NM, '/org/freedesktop/NetworkManager'), MOCK).AddMethod(
        NM, 'GetPermissions', '', 'a{ss}',
        'ret = {"org.freedesktop.NetworkManager.settings.modify.system": "%s"}' % permission)


def plain(value):
    if isinstance(value, (dbus.Dictionary, dict)):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, (dbus.Array, dbus.Struct, list, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.String, dbus.ObjectPath)):
        return str(value)
    if isinstance(value, (dbus.Byte, dbus.Int16, dbus.Int32, dbus.Int64, dbus.UInt16, dbus.UInt32, dbus.UInt64)):
        return int(value)
    return value


def calls(bus):
    settings = dbus.Interface(bus.get_object(NM, '/org/freedesktop/NetworkManager/Settings'),
                              'org.freedesktop.NetworkManager.Settings')
    connection = settings.ListConnections()[0]
    updates = dbus.Interface(bus.get_object(NM, connection), MOCK).GetMethodCalls('Update2')
    activations = dbus.Interface(bus.get_object(NM, '/org/freedesktop/NetworkManager'), MOCK).GetMethodCalls(
        'ActivateConnection')
    print(json.dumps({
        'update2': [plain(arguments) for _, arguments in updates],
        'activate': [plain(arguments) for _, arguments in activations],
        'connection': str(connection),
    }, sort_keys=True))


def main():
    bus = dbus.bus.BusConnection(os.environ['DBUS_SYSTEM_BUS_ADDRESS'])
    if sys.argv[1] == 'setup':
        setup(bus, sys.argv[2], sys.argv[3])
    else:
        calls(bus)


if __name__ == '__main__':
    main()
