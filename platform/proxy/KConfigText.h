#pragma once
// A KDE configuration file (kioslaverc and its kind) as text: entries are
// read the way KConfig reads them, and a change rewrites one line, so that
// every other line, comment and group stays exactly as it was.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace kavex::proxy {

class KConfigText {
public:
    explicit KConfigText(const QByteArray& text);

    // The value of key in group, blanks around it removed; the last entry
    // wins, as in KConfig. Localised entries (key[de]) are not key's value.
    std::optional<QByteArray> value(QByteArrayView group, QByteArrayView key) const;

    // Whether KConfig would refuse to change the entry: the file, the group
    // or the entry is marked immutable ([$i]).
    bool isImmutable(QByteArrayView group, QByteArrayView key) const;

    // The entry's line keeps everything before its "="; a missing entry is
    // added after the group's last entry, a missing group at the end.
    void setValue(QByteArrayView group, QByteArrayView key, const QByteArray& value);

    QByteArray text() const { return lines_.join('\n'); }

private:
    struct Entry {
        qsizetype line = -1;
        bool immutable = false;
    };
    struct Group {
        bool immutable = false;
        qsizetype lastEntryLine = -1;  // of its last block in the file
    };
    std::optional<Group> findGroup(QByteArrayView group) const;
    std::optional<Entry> findEntry(QByteArrayView group, QByteArrayView key) const;

    QList<QByteArray> lines_;
};

}  // namespace kavex::proxy
