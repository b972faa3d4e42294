/*
 * Gives TagLib a file through positioned reads and writes at m_pos, so the descriptor's own offset
 * plays no part. Bytes go out through writeAt(), which tests the right to write and the size cap
 * first. A failed call, a passed deadline, a cancel or a size over the cap ends the work by
 * throwing StreamStop. Nothing is rolled back then, so a change stopped midway leaves the file
 * partly written.
 */
#include "mediainfo/GuardedStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace tonvik {

namespace {
constexpr long long kChunk = 1 << 20;

// TagLib's lengths are unsigned long: a "-3" from a broken header is huge, never negative.
long long atMost(unsigned long want, long long limit)
{
    // A negative limit counts as 0, as when the read position lies past the end of the file.
    return want > static_cast<unsigned long long>(std::max(0LL, limit)) ? std::max(0LL, limit) : (long long)want;
}
} // namespace

GuardedStream::GuardedStream(int fd, const QByteArray& name, bool writable, StreamLimits limits)
    : m_fd(fd), m_name(name), m_writable(writable), m_limits(limits)
{
}

TagLib::FileName GuardedStream::name() const
{
    return m_name.constData();
}

void GuardedStream::check() const
{
    if (m_limits.cancel && m_limits.cancel->load())
        throw StreamStop{StreamStop::Cancelled};
    if (std::chrono::steady_clock::now() > m_limits.deadline)
        throw StreamStop{StreamStop::TooSlow};
}

void GuardedStream::grow(long long newSize) const
{
    if (m_limits.maxSize >= 0 && newSize > m_limits.maxSize)
        throw StreamStop{StreamStop::TooLarge};
}

void GuardedStream::fail(int error) const
{
    throw StreamStop{StreamStop::Failed, error};
}

long long GuardedStream::size() const
{
    struct stat st {};
    if (fstat(m_fd, &st) != 0)
        fail(errno);
    return st.st_size;
}

TagLib::ByteVector GuardedStream::readBlock(unsigned long length)
{
    check();
    const long long n = atMost(length, size() - m_pos);
    TagLib::ByteVector v(static_cast<unsigned int>(n), '\0');
    long long got = 0;
    while (got < n) {
        const ssize_t r = pread(m_fd, v.data() + got, size_t(n - got), off_t(m_pos + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            fail(errno);
        // The file ended sooner than size() said; the block is cut to what was read.
        if (r == 0)
            break;
        got += r;
    }
    v.resize(static_cast<unsigned int>(got));
    m_pos += got;
    return v;
}

void GuardedStream::writeAt(const char* data, long long n, long long at)
{
    if (!m_writable)
        fail(EBADF);
    grow(at + n);
    long long done = 0;
    while (done < n) {
        const ssize_t w = pwrite(m_fd, data + done, size_t(n - done), off_t(at + done));
        if (w < 0 && errno == EINTR)
            continue;
        // A write that makes no progress is reported as a full disk, so the loop cannot spin.
        if (w <= 0)
            fail(w < 0 ? errno : ENOSPC);
        done += w;
    }
}

void GuardedStream::writeBlock(const TagLib::ByteVector& data)
{
    check();
    writeAt(data.data(), data.size(), m_pos);
    m_pos += data.size();
}

void GuardedStream::insert(const TagLib::ByteVector& data, unsigned long start, unsigned long replace)
{
    check();
    const long long len = size();
    const long long s = atMost(start, len);
    const long long r = atMost(replace, len - s);
    // Example: in a file of 100 bytes, 50 bytes put at 10 in place of 20 give a delta of 30; the
    // 70-byte tail at 30 moves to 60 and the file ends at 130.
    const long long delta = (long long)data.size() - r;
    const long long tailFrom = s + r, tailSize = len - tailFrom;
    // The cap is tested against the final size before the tail moves, so an insert that would pass
    // it changes nothing.
    grow(len + delta);
    // Move the tail, from its end when it moves right so nothing is read after being overwritten.
    std::vector<char> buf(size_t(std::min(kChunk, std::max(1LL, tailSize))));
    if (delta > 0) {
        for (long long left = tailSize; left > 0;) {
            check();
            const long long n = std::min<long long>(left, (long long)buf.size());
            const long long from = tailFrom + left - n;
            if (pread(m_fd, buf.data(), size_t(n), off_t(from)) != n)
                fail(errno ? errno : EIO);
            writeAt(buf.data(), n, from + delta);
            left -= n;
        }
    } else if (delta < 0) {
        // A move to the left goes from the front instead, so each piece lands on replaced or
        // already read bytes.
        for (long long done = 0; done < tailSize;) {
            check();
            const long long n = std::min<long long>(tailSize - done, (long long)buf.size());
            if (pread(m_fd, buf.data(), size_t(n), off_t(tailFrom + done)) != n)
                fail(errno ? errno : EIO);
            writeAt(buf.data(), n, tailFrom + done + delta);
            done += n;
        }
        // The file's last -delta bytes are left over from the old tail.
        if (ftruncate(m_fd, off_t(len + delta)) != 0)
            fail(errno);
    }
    // Written last: until the tail has moved, its bytes may lie where the new data goes.
    writeAt(data.data(), data.size(), s);
    m_pos = s + data.size();
}

void GuardedStream::removeBlock(unsigned long start, unsigned long length)
{
    insert(TagLib::ByteVector(), start, length);
}

void GuardedStream::seek(long offset, Position p)
{
    check();
    long long base = p == Beginning ? 0 : p == Current ? m_pos : size();
    // A position before the start becomes 0; one past the end is kept, and a read there gives an
    // empty block.
    m_pos = std::max(0LL, base + offset);
}

long GuardedStream::length()
{
    check();
    return long(size());
}

void GuardedStream::truncate(long length)
{
    check();
    if (!m_writable)
        fail(EBADF);
    grow(length);
    if (ftruncate(m_fd, off_t(std::max(0L, length))) != 0)
        fail(errno);
}

} // namespace tonvik
