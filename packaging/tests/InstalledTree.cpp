/*
 * Unpacks the package into the QTemporaryDir each InstalledTree owns, and asks dpkg-deb about it
 * through run(), which throws with the arguments and standard error when the tool times out,
 * crashes or exits nonzero. file() only joins paths under that folder; controlField reads the
 * package itself.
 */
#include "packaging/tests/InstalledTree.h"

#include <QProcess>

#include <stdexcept>

namespace kavex::packaging {

namespace {

std::string run(const QStringList& arguments)
{
    QProcess dpkgDeb;
    dpkgDeb.start(QStringLiteral(PACKAGING_DPKG_DEB), arguments);
    if (!dpkgDeb.waitForFinished(60000) || dpkgDeb.exitStatus() != QProcess::NormalExit || dpkgDeb.exitCode() != 0)
        throw std::runtime_error("dpkg-deb " + arguments.join(u' ').toStdString() + " failed: " +
                                 dpkgDeb.readAllStandardError().toStdString());
    // Trimming drops whitespace such as a final newline, so a field compares equal to its bare
    // value.
    return dpkgDeb.readAllStandardOutput().trimmed().toStdString();
}

}  // namespace

InstalledTree::InstalledTree()
{
    if (!root_.isValid())
        throw std::runtime_error("no temporary folder for the package's files");
    run({QStringLiteral("-x"), QStringLiteral(PACKAGING_DEB), root_.path()});
}

std::filesystem::path InstalledTree::file(const std::filesystem::path& packaged) const
{
    return std::filesystem::path(root_.path().toStdString()) / packaged;
}

std::string InstalledTree::controlField(const std::string& field)
{
    return run({QStringLiteral("-f"), QStringLiteral(PACKAGING_DEB), QString::fromStdString(field)});
}

}  // namespace kavex::packaging
