#pragma once
// The files of the suite's package, unpacked with dpkg-deb into a temporary
// folder as dpkg would install them under /.

#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace kavex::packaging {

class InstalledTree {
public:
    // Throws std::runtime_error when the package cannot be unpacked.
    InstalledTree();

    // A path of the package, such as "usr/bin/discovery", in the folder.
    std::filesystem::path file(const std::filesystem::path& packaged) const;

    // A field of the package's control file, such as "Depends".
    static std::string controlField(const std::string& field);

private:
    QTemporaryDir root_;
};

}  // namespace kavex::packaging
