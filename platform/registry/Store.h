#pragma once
// The registry of the emulated machine: the two hives of one machine folder.
//
//   <folder>/HKEY_LOCAL_MACHINE.reg   LocalMachine (ClassesRoot is its Software\Classes)
//   <folder>/HKEY_CURRENT_USER.reg    CurrentUser
//
// The files are "Windows Registry Editor Version 5.00" text in UTF-8 (see
// RegFileParser.h for what is read, RegFileWriter.h for how values are
// written); a missing file is an empty hive, and the folder and files are
// created by the first change. LocalMachine always holds the keys every
// Windows machine has: SOFTWARE, SOFTWARE\Classes and SYSTEM. Every call sees changes that other processes
// made to the files, and every change is written at once (Hive.h: atomic
// replace under an flock, re-reading a file that changed first).
//
// String data: the API takes and gives UTF-8. The raw calls give and take
// the bytes as stored, with the terminating NUL as Windows keeps it (REG_SZ
// "abc" is 61 62 63 00; REG_MULTI_SZ strings each end in NUL and the list in
// one more). In the files, hex(1), hex(2) and hex(7) data is UTF-16LE as
// Windows writes it, converted losslessly (TextEncoding.h).
//
// Names: key and value names compare without regard to case (NameFolding.h)
// and keep the spelling they were created with; subkeys enumerate in sorted
// order, values in the order they were created. A name may not hold NUL, CR
// or LF (ERROR_INVALID_PARAMETER), so that it fits a line of the file.
//
// Read-only hives: a hive is read-only when its file, or the machine folder,
// has no write permission for the user, or has no write bit at all (how a
// test running as root makes one read-only: chmod a-w on the file or the
// folder), and when its file cannot be read or parsed. Opening or creating a
// key for Access::Write, deleting keys and every change then fail with
// ERROR_ACCESS_DENIED; reads go on. A file that does not parse is never
// written over: problems() reports it, and its keys up to the broken line
// can still be read.
//
// Thread safety: calls on one store and its keys are serialised by the store.
// Every Key must be closed or destroyed before its Store.

#include "platform/registry/Exposure.h"
#include "platform/registry/HiveProblem.h"
#include "platform/registry/Key.h"
#include "platform/registry/RegistryTypes.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace kavex::registry {

class Hive;
class KeyNode;

class Store
{
public:
    explicit Store(std::filesystem::path machineFolder);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }

    // RegOpenKeyEx. subKey "" opens the root itself. ERROR_FILE_NOT_FOUND when
    // the key is missing; ERROR_ACCESS_DENIED for Write on a read-only hive.
    // out is closed when the call fails.
    win32::LONG openKey(RootKey root, std::string_view subKey, Access access, Key& out);

    // RegCreateKeyEx: opens the key for Write, creating it and any missing
    // key above it; created tells whether it was created.
    win32::LONG createKey(RootKey root, std::string_view subKey, Key& out, bool* created = nullptr);

    // RegDeleteKey: ERROR_ACCESS_DENIED when the key has subkeys (or is a root).
    win32::LONG deleteKey(RootKey root, std::string_view subKey);
    // RegDeleteTree: the key with everything below it.
    win32::LONG deleteTree(RootKey root, std::string_view subKey);

    // The hives that cannot be read or parsed right now, for the programs to show.
    std::vector<HiveProblem> problems();
    // The folder and files that someone other than this user may change
    // (Exposure.h), for the programs to warn about.
    std::vector<Exposure> exposures();

private:
    friend class Key;
    friend class StoreBatch;

    win32::LONG beginBatch(RootKey root);
    win32::LONG endBatch(RootKey root, bool keep);
    Hive& hiveOf(RootKey root);

    struct KeyLocation
    {
        Hive* hive = nullptr;
        std::vector<std::string> path;
        std::size_t rootDepth = 0;  // the leading components that name the root
    };

    win32::LONG locate(RootKey root, std::string_view subKey, KeyLocation& location);
    win32::LONG open(KeyLocation location, Access access, Key& out);
    win32::LONG create(KeyLocation location, Key& out, bool* created);
    win32::LONG remove(RootKey root, std::string_view subKey, bool withSubkeys);

    // For Key: run reader on the key's node, or change it and save.
    win32::LONG readKey(const Key& key, const std::function<win32::LONG(const KeyNode&)>& reader);
    win32::LONG changeKey(const Key& key, const std::function<win32::LONG(KeyNode&, bool& changed)>& change);

    std::filesystem::path m_folder;
    std::mutex m_mutex;
    std::unique_ptr<Hive> m_localMachine;
    std::unique_ptr<Hive> m_currentUser;
};

}  // namespace kavex::registry
