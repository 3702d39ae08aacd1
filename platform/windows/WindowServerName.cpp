#include "platform/windows/WindowServerName.h"

#include <QCryptographicHash>

namespace kavex::windows {

QString windowServerName(const WindowKey& window, uid_t user) {
    const QByteArray windowClass = window.windowClass.toUtf8();
    // The class length keeps ("ab", "c") and ("a", "bc") apart.
    const QByteArray identity = QByteArray::number(windowClass.size()) + ':' + windowClass + window.title.toUtf8();
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("kavex-window-%1-%2").arg(user).arg(QString::fromLatin1(digest));
}

}  // namespace kavex::windows
