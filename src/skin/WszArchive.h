#pragma once
// A classic skin archive (.wsz, a zip) read into memory with libzip, within
// limits a hostile archive cannot get round: its size, the unpacked size, the
// number of entries, and names that could leave the folder they unpack into.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace tonvik {

class WszArchive {
public:
    static constexpr qint64 kMaxArchiveBytes = 20 * 1024 * 1024;
    static constexpr qint64 kMaxUnpackedBytes = 64 * 1024 * 1024;
    static constexpr int kMaxEntries = 200;

    struct Entry {
        QString name; // as stored, "\" turned into "/"
        QByteArray data;
    };

    // Reads the archive file; false (with error()) when it is refused.
    bool open(const QString& path);
    // The same for an archive already in memory.
    bool read(const QByteArray& bytes);

    const std::vector<Entry>& entries() const { return m_entries; }
    const QString& error() const { return m_error; }

    // A name that stays inside the folder it unpacks into: relative, without
    // "..", without a drive.
    static bool safeName(const QString& name);

private:
    bool fail(const QString& why);
    std::vector<Entry> m_entries;
    QString m_error;
};

} // namespace tonvik
