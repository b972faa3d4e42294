#pragma once
// A TagLib stream over a file descriptor that checks every read and write.
// TagLib's own file stream drops write errors, so a full disk used to leave a
// cut copy that looked saved. This one stops TagLib at the first failed
// write, at a size cap, at a deadline and when the save is called off, by
// throwing StreamStop out of the TagLib call that was running.
#include <taglib/tiostream.h>

#include <QByteArray>

#include <atomic>
#include <chrono>

namespace tonvik {

struct StreamStop {
    enum Why { Failed, TooLarge, TooSlow, Cancelled } why;
    int error = 0; // errno of a failed call
};

struct StreamLimits {
    long long maxSize = -1; // -1: no cap
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    const std::atomic<bool>* cancel = nullptr;
};

class GuardedStream : public TagLib::IOStream {
public:
    // fd stays the caller's; `name` is what TagLib sees (its extension picks the format).
    GuardedStream(int fd, const QByteArray& name, bool writable, StreamLimits limits);

    TagLib::FileName name() const override;
    TagLib::ByteVector readBlock(unsigned long length) override;
    void writeBlock(const TagLib::ByteVector& data) override;
    void insert(const TagLib::ByteVector& data, unsigned long start = 0, unsigned long replace = 0) override;
    void removeBlock(unsigned long start = 0, unsigned long length = 0) override;
    bool readOnly() const override { return !m_writable; }
    bool isOpen() const override { return m_fd >= 0; }
    void seek(long offset, Position p = Beginning) override;
    long tell() const override { return long(m_pos); }
    long length() override;
    void truncate(long length) override;

private:
    void check() const;                 // the deadline and the cancel flag
    void grow(long long newSize) const; // throws TooLarge past the cap
    [[noreturn]] void fail(int error) const;
    void writeAt(const char* data, long long size, long long at);
    long long size() const;

    int m_fd;
    QByteArray m_name;
    bool m_writable;
    StreamLimits m_limits;
    long long m_pos = 0;
};

} // namespace tonvik
