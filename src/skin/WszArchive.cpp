/*
 * Unpacks a zip archive into a list of named byte arrays, or refuses it as a whole with a reason
 * in words. open() loads the file and hands the bytes to read(), which goes over the archive
 * twice: the first pass looks at names, links and declared sizes, the second unpacks. Refusals go
 * through fail(), so after a false return the entry list is empty and the error text is set. A new
 * read() drops the results of the one before.
 */
#include "skin/WszArchive.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <zip.h>

#include <memory>

namespace tonvik {

namespace {

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

} // namespace

// Returns false so that a caller can refuse and leave in one statement. The entries are cleared
// because a refusal in the second pass may come when some are already stored.
bool WszArchive::fail(const QString& why)
{
    m_entries.clear();
    m_error = why;
    return false;
}

// Knows only "/" as a separator, so backslashes must be turned round before the call, as read()
// does.
bool WszArchive::safeName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(QChar(0)))
        return false;
    if (name.size() >= 2 && name[1] == u':')
        return false; // C:... made on Windows
    // Compares whole path parts: "a/../b" is refused, while "a..b" passes.
    for (const QString& part : name.split(u'/'))
        if (part == u"..")
            return false;
    return true;
}

bool WszArchive::open(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("the file cannot be read"));
    if (file.size() > kMaxArchiveBytes)
        return fail(QStringLiteral("the archive is larger than 20 MB"));
    // The size is tested again on what was really read, because the file can grow after size() was
    // asked. One byte past the limit is enough to show that it is exceeded.
    const QByteArray bytes = file.read(kMaxArchiveBytes + 1);
    if (bytes.size() > kMaxArchiveBytes)
        return fail(QStringLiteral("the archive is larger than 20 MB"));
    return read(bytes);
}

bool WszArchive::read(const QByteArray& bytes)
{
    m_entries.clear();
    m_error.clear();
    if (bytes.size() > kMaxArchiveBytes)
        return fail(QStringLiteral("the archive is larger than 20 MB"));
    zip_error_t err;
    zip_error_init(&err);
    // The buffer is not freed by libzip (freep 0): `bytes` outlives the archive.
    zip_source_t* src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &err);
    if (!src) {
        zip_error_fini(&err);
        return fail(QStringLiteral("not a zip archive"));
    }
    // ZIP_CHECKCONS compares the central directory with the local headers, so
    // a truncated or patched archive is refused before anything is unpacked.
    std::unique_ptr<zip_t, ZipCloser> z(zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err));
    // On success the archive owns the source and frees it when closed; on failure it still belongs
    // to this method and must be freed here.
    if (!z) {
        zip_source_free(src);
        // The message lives inside err, so it is copied before zip_error_fini() releases it.
        const QString why = QString::fromUtf8(zip_error_strerror(&err));
        zip_error_fini(&err);
        return fail(QStringLiteral("not a readable zip archive (%1)").arg(why));
    }
    zip_error_fini(&err);

    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    if (count < 0)
        return fail(QStringLiteral("not a readable zip archive"));
    // Folder entries count towards this limit too, although the second pass does not store them.
    if (count > kMaxEntries)
        return fail(QStringLiteral("the archive holds more than %1 entries").arg(kMaxEntries));

    // First every name and size, so nothing is unpacked from an archive that
    // is refused as a whole.
    qint64 declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // libzip marks in st.valid which fields it filled in; a name or size without its mark must
        // not be used.
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            return fail(QStringLiteral("an entry of the archive cannot be read"));
        const QString name = QString::fromUtf8(st.name).replace(u'\\', u'/');
        if (!safeName(name))
            return fail(QStringLiteral("an entry names a place outside the skin (%1)").arg(name));
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // For entries made on Unix the upper 16 bits of the attributes hold the file mode:
        // 0xA1FF0000 gives mode 0xA1FF, whose type bits say symbolic link.
        if (zip_file_get_external_attributes(z.get(), zip_uint64_t(i), 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
            return fail(QStringLiteral("the archive holds a link (%1)").arg(name));
        // The single size is compared first, while still unsigned, so the cast cannot turn
        // negative and the sum cannot overflow. Entries of 40 MB and 30 MB each pass that test,
        // but the second brings the sum to 70 MB and is refused.
        if (st.size > zip_uint64_t(kMaxUnpackedBytes) || (declared += qint64(st.size)) > kMaxUnpackedBytes)
            return fail(QStringLiteral("the archive unpacks to more than 64 MB"));
    }

    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        zip_stat_index(z.get(), zip_uint64_t(i), 0, &st);
        Entry e;
        e.name = QString::fromUtf8(st.name).replace(u'\\', u'/');
        if (e.name.endsWith(u'/'))
            continue; // a folder
        std::unique_ptr<zip_file_t, FileCloser> f(zip_fopen_index(z.get(), zip_uint64_t(i), 0));
        if (!f)
            return fail(
                QStringLiteral("%1 cannot be unpacked (%2)").arg(e.name, QString::fromUtf8(zip_strerror(z.get()))));
        // One byte more than declared: an entry whose data runs on is refused
        // instead of being read without end.
        e.data.resize(qsizetype(st.size) + 1);
        qint64 got = 0;
        // zip_fread() may deliver less than was asked for, so it is repeated until the buffer is
        // full or the data ends.
        while (got < e.data.size()) {
            const zip_int64_t n = zip_fread(f.get(), e.data.data() + got, zip_uint64_t(e.data.size() - got));
            if (n < 0)
                return fail(
                    QStringLiteral("%1 is damaged (%2)").arg(e.name, QString::fromUtf8(zip_file_strerror(f.get()))));
            if (n == 0)
                break;
            got += n;
        }
        // With 100 bytes declared the buffer holds 101: data of 60 or of 101 bytes is refused, and
        // only exactly 100 passes. The resize below then drops the spare byte.
        if (got != qint64(st.size))
            return fail(QStringLiteral("%1 is damaged").arg(e.name));
        e.data.resize(qsizetype(got));
        total += got;
        if (total > kMaxUnpackedBytes)
            return fail(QStringLiteral("the archive unpacks to more than 64 MB"));
        m_entries.push_back(std::move(e));
    }
    return true;
}

} // namespace tonvik
