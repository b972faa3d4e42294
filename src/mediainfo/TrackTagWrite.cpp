#include "mediainfo/TrackTagWrite.h"

#include "mediainfo/GuardedStream.h"
#include "mediainfo/TagText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tonvik {

namespace {

using Clock = std::chrono::steady_clock;
constexpr qint64 kMinFileSize = 256, kTagSize = 128;
const char* const kCopyMark = ".tonvik-save-";

// Closes on every way out.
struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

QByteArray enc(const QString& s)
{
    return QFile::encodeName(s);
}

QString failed(const QString& why)
{
    return QStringLiteral("The tag was not saved: %1").arg(why);
}

QString errnoMessage(int error)
{
    if (error == ENOSPC || error == EDQUOT || error == EFBIG)
        return noRoomMessage();
    return failed(QString::fromLocal8Bit(std::strerror(error)));
}

QString stopMessage(const StreamStop& s)
{
    switch (s.why) {
    case StreamStop::Failed: return errnoMessage(s.error);
    case StreamStop::TooLarge:
        return failed(QStringLiteral("the file kept growing while its tag was written (is it damaged?)"));
    case StreamStop::TooSlow:
    case StreamStop::Cancelled: return tooSlowMessage();
    }
    return failed(QStringLiteral("unknown error"));
}

TagSaveReport report(TagWrite result, const QString& message)
{
    TagSaveReport r;
    r.result = result;
    r.message = message;
    return r;
}

bool commit(SaveControl& control)
{
    return !control.commit || control.commit();
}

// A save that stops here: the message is the report.
struct Stop {
    QString message;
};

void checkTime(const TagSaveJob& job, const std::atomic<bool>& cancel)
{
    if (cancel.load() || Clock::now() > job.deadline)
        throw Stop{tooSlowMessage()};
}

void writeAll(int fd, const char* data, qint64 n, qint64 at)
{
    qint64 done = 0;
    while (done < n) {
        const ssize_t w = pwrite(fd, data + done, size_t(n - done), off_t(at + done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            throw Stop{errnoMessage(w < 0 ? errno : ENOSPC)};
        done += w;
    }
}

// Copies `size` bytes, every write checked.
void copyBytes(int from, int to, qint64 size, const TagSaveJob& job, const std::atomic<bool>& cancel)
{
    // No more than the file: a tag save copies many small files.
    std::vector<char> buf(size_t(std::clamp<qint64>(size, 1, 1 << 20)));
    for (qint64 at = 0; at < size;) {
        checkTime(job, cancel);
        const ssize_t r = pread(from, buf.data(), std::min<qint64>(qint64(buf.size()), size - at), off_t(at));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            throw Stop{errnoMessage(r < 0 ? errno : EIO)};
        writeAll(to, buf.data(), r, at);
        at += r;
    }
}

void syncFile(int fd)
{
    if (fsync(fd) != 0)
        throw Stop{errnoMessage(errno)};
}

QByteArray readAt(int fd, qint64 at, qint64 n)
{
    QByteArray b(int(n), '\0');
    if (at < 0 || pread(fd, b.data(), size_t(n), off_t(at)) != n)
        return {};
    return b;
}

qint64 sizeOf(int fd)
{
    struct stat st {};
    if (fstat(fd, &st) != 0)
        throw Stop{errnoMessage(errno)};
    return st.st_size;
}

// Owner and group first: only then can mode bits like setgid stick. The
// times are not copied: a tag edit is a change of the file, and backups and
// "recently changed" lists must see it, as after any edit in place.
bool keepIdentity(int from, int to, const struct stat& st)
{
    struct stat now {};
    if (fstat(to, &now) != 0)
        return false;
    if ((now.st_uid != st.st_uid || now.st_gid != st.st_gid) && fchown(to, st.st_uid, st.st_gid) != 0)
        return false;
    if (fchmod(to, st.st_mode & 07777) != 0)
        return false;
    const ssize_t len = flistxattr(from, nullptr, 0);
    if (len < 0)
        return errno == ENOTSUP;
    std::vector<char> names(size_t(len) + 1, '\0');
    const ssize_t got = flistxattr(from, names.data(), names.size());
    if (got < 0)
        return false;
    for (const char* n = names.data(); n < names.data() + got; n += std::strlen(n) + 1) {
        const ssize_t vlen = fgetxattr(from, n, nullptr, 0);
        if (vlen < 0)
            return false;
        std::vector<char> value(size_t(vlen) + 1);
        const ssize_t v = fgetxattr(from, n, value.data(), value.size());
        if (v < 0 || fsetxattr(to, n, value.data(), size_t(v), 0) != 0)
            return false;
    }
    return true;
}

bool sameFields(const TagFields& a, const TagFields& b, const TagEdits& e)
{
    auto same = [](const std::optional<QString>& edited, const QString& x, const QString& y) {
        return edited || x == y;
    };
    return same(e.title, a.title, b.title) && same(e.artist, a.artist, b.artist) && same(e.album, a.album, b.album) &&
           same(e.comment, a.comment, b.comment) && same(e.genre, a.genre, b.genre) && same(e.date, a.date, b.date) &&
           same(e.date, QString::number(a.year), QString::number(b.year)) && same(e.track, a.trackText, b.trackText);
}

bool textsTaken(const TagFields& f, const TagEdits& e)
{
    auto took = [](const std::optional<QString>& edited, const QString& now) {
        return !edited || edited->trimmed() == now;
    };
    return took(e.title, f.title) && took(e.artist, f.artist) && took(e.album, f.album) && took(e.comment, f.comment);
}

// The copy holds a whole file of the same kind, with the same audio, the
// edits and every field that was not edited.
void checkCopy(int fd, const QByteArray& name, const TrackTags& before, const TagSaveJob& job,
               const std::atomic<bool>& cancel)
{
    StreamLimits limits;
    limits.deadline = job.deadline;
    limits.cancel = &cancel;
    GuardedStream s(fd, name, false, limits);
    const TrackTags back = readTrackTags(s, false);
    const bool ok = back.read && back.kind == before.kind && back.audio.sampleRate == before.audio.sampleRate &&
                    back.audio.channels == before.audio.channels && back.audio.lengthMs == before.audio.lengthMs &&
                    sameFields(before.fields, back.fields, job.edits) && textsTaken(back.fields, job.edits);
    if (!ok)
        throw Stop{failed(QStringLiteral("the saved copy did not read back as it was written"))};
}

struct Original {
    QString path; // the real file behind any link
    struct stat st {};
};

// The ID3v1 trailer after the edits: the boxes' cut copy for a new one.
void writeId3v1(int fd, const TrackTags& before, const TagSaveJob& job, TagSaveReport& r)
{
    const qint64 len = sizeOf(fd);
    const QByteArray old = readAt(fd, len - kTagSize, kTagSize);
    const bool has = old.startsWith("TAG");
    if (!has && before.kind != TagKind::Mpeg)
        return; // only MPEG audio gets a new one: elsewhere it would sit inside the audio data
    const TagBoxes base = withEdits(boxesFromFields(before.fields, job.path), job.boxes, job.edits);
    r.record = editedRecord(has ? old : QByteArray(), has ? job.boxes : base, job.edits);
    writeAll(fd, r.record.constData(), kTagSize, has ? len - kTagSize : len);
    r.hasId3v1 = true;
    r.result = has ? TagWrite::Updated : TagWrite::Added;
}

// The player's own ID3v1 write for files without another tag: the last 128
// bytes, or 128 more, reserved first so a full disk leaves the file alone.
TagSaveReport saveId3v1Only(const Original& o, const TagSaveJob& job, SaveControl& control)
{
    TagSaveReport r;
    Fd f(::open(enc(o.path).constData(), O_RDWR | O_CLOEXEC));
    if (f.fd < 0)
        return report(TagWrite::CannotWrite, QStringLiteral("Error writing tag (is file in use?)!"));
    const qint64 len = o.st.st_size;
    const QByteArray old = readAt(f.fd, len - kTagSize, kTagSize);
    const bool has = old.startsWith("TAG");
    if (!commit(control))
        return report(TagWrite::Failed, tooSlowMessage());
    if (!has) {
        const int e = posix_fallocate(f.fd, off_t(len), off_t(kTagSize));
        if (e != 0 && e != EOPNOTSUPP && e != EINVAL) {
            ftruncate(f.fd, off_t(len));
            return report(TagWrite::Failed, errnoMessage(e));
        }
    }
    r.record = editedRecord(has ? old : QByteArray(), job.boxes, job.edits);
    try {
        writeAll(f.fd, r.record.constData(), kTagSize, has ? len - kTagSize : len);
        syncFile(f.fd);
    } catch (const Stop& s) {
        if (has)
            pwrite(f.fd, old.constData(), kTagSize, off_t(len - kTagSize));
        else
            ftruncate(f.fd, off_t(len));
        return report(TagWrite::Failed, s.message);
    }
    r.hasId3v1 = true;
    r.result = has ? TagWrite::Updated : TagWrite::Added;
    r.after = readTrackTags(o.path, false);
    return r;
}

// The copy's name: hidden, recognisable, beside the file when the folder
// takes it, else in the temporary folder (then written back in place).
int makeCopy(const Original& o, QString& copyPath, bool& beside)
{
    const QFileInfo fi(o.path);
    for (const QString& dir : {fi.absolutePath(), QDir::tempPath()}) {
        QByteArray tmpl = enc(dir + QStringLiteral("/.") + fi.fileName() + QLatin1String(kCopyMark) + "XXXXXX");
        const int fd = mkostemp(tmpl.data(), O_CLOEXEC);
        if (fd >= 0) {
            copyPath = QFile::decodeName(tmpl);
            beside = dir == fi.absolutePath();
            flock(fd, LOCK_EX); // held while the save runs: a copy nobody holds is stale
            return fd;
        }
    }
    return -1;
}

TagSaveReport saveThroughCopy(const Original& o, const TrackTags& before, const TagSaveJob& job, SaveControl& control)
{
    const std::atomic<bool>& cancel = control.cancel;
    TagSaveReport r;
    r.result = TagWrite::Updated;
    Fd orig(::open(enc(o.path).constData(), O_RDONLY | O_CLOEXEC));
    if (orig.fd < 0)
        return report(TagWrite::CannotWrite, QStringLiteral("Error writing tag (is file in use?)!"));
    removeStaleCopies(o.path);
    QString copyPath;
    bool beside = false;
    Fd copy(makeCopy(o, copyPath, beside));
    if (copy.fd < 0)
        return report(TagWrite::Failed, errnoMessage(errno));
    if (control.copyMade)
        control.copyMade(copyPath);
    const QByteArray name = enc(o.path); // TagLib picks the format by its extension
    try {
        const qint64 size = o.st.st_size;
        if (const int e = posix_fallocate(copy.fd, 0, off_t(size)); e == ENOSPC || e == EDQUOT)
            throw Stop{noRoomMessage()};
        copyBytes(orig.fd, copy.fd, size, job, cancel);

        // The new tag can only be as large as what was typed, plus TagLib's
        // padding; anything past that is a file TagLib misreads.
        qint64 typed = 0;
        for (const auto* f : {&job.edits.title, &job.edits.artist, &job.edits.album, &job.edits.comment,
                              &job.edits.date, &job.edits.track, &job.edits.genre})
            typed += *f ? (*f)->toUtf8().size() : 0;
        StreamLimits limits;
        limits.maxSize = size + 4 * typed + kTagSize + (1 << 20);
        limits.deadline = job.deadline;
        limits.cancel = &cancel;
        {
            GuardedStream s(copy.fd, name, true, limits);
            const TagSave saved = saveTagEdits(s, job.edits);
            if (saved == TagSave::NotWritable)
                throw Stop{notWritableMessage()};
            if (saved == TagSave::Damaged)
                throw Stop{failed(QStringLiteral("the file's table of audio chunks is damaged"))};
            if (saved == TagSave::TagDamaged)
                throw Stop{failed(QStringLiteral("the file's tag is damaged"))};
            if (saved == TagSave::Failed)
                throw Stop{failed(QStringLiteral("this file could not be written as the kind of file it is"))};
        }
        writeId3v1(copy.fd, before, job, r);
        const qint64 newSize = sizeOf(copy.fd);
        if (newSize <= 0 || newSize > limits.maxSize)
            throw Stop{failed(QStringLiteral("the saved copy has the wrong size"))};
        syncFile(copy.fd);
        checkCopy(copy.fd, name, before, job, cancel);
        checkTime(job, cancel);

        // A rename keeps everything only for a file of one name that the copy can be given the owner of.
        const bool rename = beside && o.st.st_nlink == 1 && keepIdentity(orig.fd, copy.fd, o.st);
        if (rename) {
            syncFile(copy.fd);
            checkTime(job, cancel);
            if (!commit(control))
                throw Stop{tooSlowMessage()};
            if (std::rename(enc(copyPath).constData(), name.constData()) != 0)
                throw Stop{errnoMessage(errno)};
            copyPath.clear();
            Fd dir(::open(enc(QFileInfo(o.path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (dir.fd >= 0)
                fsync(dir.fd);
        } else {
            // The same file, written over: its new size is reserved first, so
            // a full disk stops the save before the first byte changes.
            Fd out(::open(name.constData(), O_WRONLY | O_CLOEXEC));
            if (out.fd < 0)
                throw Stop{errnoMessage(errno)};
            if (newSize > size) {
                const int e = posix_fallocate(out.fd, 0, off_t(newSize));
                if (e == ENOSPC || e == EDQUOT)
                    throw Stop{noRoomMessage()};
                if (e != 0 && e != EOPNOTSUPP && e != EINVAL)
                    throw Stop{errnoMessage(e)};
            }
            checkTime(job, cancel);
            if (!commit(control))
                throw Stop{tooSlowMessage()};
            // From here on no limit stops the write half-way.
            const TagSaveJob unlimited{job.path, job.boxes, job.edits};
            const std::atomic<bool> never{false};
            copyBytes(copy.fd, out.fd, newSize, unlimited, never);
            if (ftruncate(out.fd, off_t(newSize)) != 0)
                throw Stop{errnoMessage(errno)};
            syncFile(out.fd);
        }
    } catch (const StreamStop& s) {
        r = report(TagWrite::Failed, stopMessage(s));
    } catch (const Stop& s) {
        r = report(TagWrite::Failed, s.message);
    }
    if (!copyPath.isEmpty())
        ::unlink(enc(copyPath).constData());
    if (r.result == TagWrite::Failed)
        return r;
    r.after = readTrackTags(o.path, false);
    return r;
}

} // namespace

QString noRoomMessage()
{
    return QStringLiteral("Not enough room on the disk to save the tag");
}
QString tooSlowMessage()
{
    return QStringLiteral("The tag was not saved: saving took too long (is the file damaged?)");
}
QString notWritableMessage()
{
    return QStringLiteral("The tags of this kind of file cannot be written here");
}

std::chrono::milliseconds saveTimeLimit(qint64 fileSize)
{
    // Ten seconds, and one more for every 20 MB to copy on a slow disk.
    return std::chrono::milliseconds(10000 + fileSize / (20 * 1000));
}

void removeStaleCopies(const QString& path)
{
    const QFileInfo fi(path);
    for (const QString& dir : {fi.absolutePath(), QDir::tempPath()}) {
        const QString prefix = u'.' + fi.fileName() + QLatin1String(kCopyMark);
        for (const QFileInfo& c : QDir(dir).entryInfoList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System)) {
            if (!c.fileName().startsWith(prefix) || c.fileName().size() != prefix.size() + 6)
                continue;
            Fd fd(::open(enc(c.absoluteFilePath()).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
            if (fd.fd >= 0 && flock(fd.fd, LOCK_EX | LOCK_NB) == 0)
                ::unlink(enc(c.absoluteFilePath()).constData());
        }
    }
}

TagSaveReport writeTrackTags(const TagSaveJob& job, SaveControl& control)
{
    const std::atomic<bool>& cancel = control.cancel;
    Original o;
    o.path = QFileInfo(job.path).canonicalFilePath();
    if (o.path.isEmpty() || stat(enc(o.path).constData(), &o.st) != 0 || !S_ISREG(o.st.st_mode))
        return report(TagWrite::CannotWrite, QStringLiteral("Error writing tag (is file in use?)!"));
    if (o.st.st_size < kMinFileSize)
        return report(TagWrite::TooShort, QString());

    // The tags as they are now, not as Track Info showed them: another program may have changed them.
    TrackTags before;
    {
        Fd f(::open(enc(o.path).constData(), O_RDONLY | O_CLOEXEC));
        if (f.fd < 0)
            return report(TagWrite::CannotWrite, QStringLiteral("Error writing tag (is file in use?)!"));
        StreamLimits limits;
        limits.deadline = job.deadline;
        limits.cancel = &cancel;
        try {
            GuardedStream s(f.fd, enc(o.path), false, limits);
            before = readTrackTags(s, false);
        } catch (const StreamStop& s) {
            return report(TagWrite::Failed, stopMessage(s));
        }
    }
    if (!before.read || (before.kind == TagKind::Mpeg && !before.ownTags))
        return saveId3v1Only(o, job, control);
    if (before.kind == TagKind::Other)
        return report(TagWrite::Failed, notWritableMessage());
    return saveThroughCopy(o, before, job, control);
}

} // namespace tonvik
