#pragma once
// A tiny tmpfs mounted over a test's folder, so a test can fill a real disk.
// Mounting needs root (or CAP_SYS_ADMIN); `reason` says why when it is not
// possible and the test skips.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace tonvik::fakes {

class SmallDisk {
public:
    SmallDisk(const QString& folder, int kib) : m_folder(folder.toLocal8Bit())
    {
        const QByteArray opts = "size=" + QByteArray::number(kib) + "k,mode=0755";
        if (::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, opts.constData()) == 0)
            m_mounted = true;
        else
            reason = QStringLiteral("cannot mount a tmpfs here (%1); run as root to test a full disk")
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    // Writes a file until the disk refuses another byte.
    void fill()
    {
        QFile f(QString::fromLocal8Bit(m_folder) + QStringLiteral("/filler"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (f.write(block) > 0) {}
        while (f.write("x", 1) > 0) {}
    }
    void freeUp() { QFile::remove(QString::fromLocal8Bit(m_folder) + QStringLiteral("/filler")); }
    QString reason;

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace tonvik::fakes
