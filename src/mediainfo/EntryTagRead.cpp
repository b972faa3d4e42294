/*
 * Reads title, artist, album and length for one path through a single descriptor that both tag
 * readers share. readEntryTags() first turns away paths and file types not worth a read, then lets
 * TagLib read through a GuardedStream that can throw to stop it. An MPEG file with a field still
 * empty then goes to the ID3v1 reader, which fills only the gaps.
 */
#include "mediainfo/EntryTagRead.h"

#include "common/NumberText.h"
#include "common/Paths.h"
#include "mediainfo/GuardedStream.h"
#include "mediainfo/Mp3Info.h"
#include "mediainfo/TagFile.h"

#include <QBuffer>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tonvik {

namespace {

bool isMpeg(const QString& path)
{
    const QString k = fileSuffix(path).toUpper();
    return k == u"MP2" || k == u"MP3" || k == u"MPA";
}

// Closes the descriptor on each way out of the reading function; a failed open leaves -1, which is
// not closed.
struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The ID3v1 reader looks for the record in the last 256 bytes and the MPEG
// header at the start: both ends go to it, and nothing in between.
void fillFromId3v1(int fd, long long size, EntryTagRead& r)
{
    constexpr long long kHead = 64 * 1024 + 4096;
    constexpr long long kTail = 256;
    QByteArray bytes(qsizetype(qMin(size, kHead + kTail)), '\0');
    auto readAt = [fd](char* to, long long n, long long at) {
        long long got = 0;
        while (got < n) {
            const ssize_t k = ::pread(fd, to + got, size_t(n - got), off_t(at + got));
            // pread may return less than asked, so the loop goes on; end of file or an error gives
            // up the whole read.
            if (k <= 0)
                return false;
            got += k;
        }
        return true;
    };
    // Up to 69,888 bytes (69,632 of head plus 256 of tail) the file is read whole. A larger one
    // has its last 256 bytes put right after the head, so a record at the file's end is also at
    // the buffer's end.
    const bool ok = size <= kHead + kTail
                        ? readAt(bytes.data(), size, 0)
                        : readAt(bytes.data(), kHead, 0) && readAt(bytes.data() + kHead, kTail, size - kTail);
    if (!ok)
        return;
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    const Mp3Read m = readMp3Info(buf);
    if (!m.hasTag)
        return;
    r.read = true;
    for (auto [to, from] : {std::pair{&r.title, &m.tag.title}, {&r.artist, &m.tag.artist}, {&r.album, &m.tag.album}})
        if (to->isEmpty())
            *to = tagFieldText(*from);
}

} // namespace

bool hasEntryTags(const QString& path)
{
    if (path.isEmpty() || isInternetAddress(path) || isPicture(path))
        return false;
    const QString k = fileSuffix(path).toUpper();
    return !(k == u"TXT" || k == u"DOC" || k == u"BAT" || k == u"COM" || k == u"EXE" || k == u"LNK");
}

EntryTagRead readEntryTags(const QString& path, std::chrono::milliseconds limit, const std::atomic<bool>* cancel)
{
    EntryTagRead r;
    if (!hasEntryTags(path))
        return r;
    // Non-blocking, so a pipe under a song's name cannot hold the open.
    Fd f{::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat st {};
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return r;
    StreamLimits limits;
    limits.deadline = std::chrono::steady_clock::now() + limit;
    limits.cancel = cancel;
    try {
        GuardedStream s(f.fd, QFile::encodeName(path), false, limits);
        const TrackTags t = readTrackTags(s, false);
        if (t.read) {
            r.read = true;
            r.title = t.fields.title.trimmed();
            r.artist = t.fields.artist.trimmed();
            r.album = t.fields.album.trimmed();
            // Rounds to the nearest second: 2499 ms gives 2, 2500 ms gives 3. A length of 0 or
            // less keeps -1.
            if (t.audio.lengthMs > 0)
                r.seconds = (t.audio.lengthMs + 500) / 1000;
        }
    } catch (const StreamStop&) {
        return EntryTagRead{}; // too slow or unreadable: the file name stays
    }
    // Also reached when TagLib found no tags, since the fields are then all empty.
    if (isMpeg(path) && (r.title.isEmpty() || r.artist.isEmpty() || r.album.isEmpty()))
        fillFromId3v1(f.fd, st.st_size, r);
    return r;
}

} // namespace tonvik
