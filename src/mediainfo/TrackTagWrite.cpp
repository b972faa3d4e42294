#include "mediainfo/TrackTagWrite.h"

#include "mediainfo/TagFile.h"
#include "mediainfo/TagText.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace tonvik {

namespace {

bool copyInto(QFile& from, QFile& to)
{
    constexpr qint64 kChunk = 1 << 20;
    while (!from.atEnd()) {
        const QByteArray b = from.read(kChunk);
        if (b.isEmpty() && from.error() != QFile::NoError)
            return false;
        if (to.write(b) != b.size())
            return false;
    }
    return to.flush() && to.error() == QFile::NoError;
}

} // namespace

TagWrite writeTrackTags(const QString& path, const QByteArray& record, const TagBoxes& boxes)
{
    const TrackTags old = readTrackTags(path, false);
    if (!old.read || !old.ownTags)
        return writeTag(path, record); // no other tags: the ID3v1 write alone, in place

    // The copy keeps the extension: TagLib tells the format by it.
    const QFileInfo fi(QFileInfo(path).canonicalFilePath());
    QTemporaryFile copy(fi.absolutePath() + QStringLiteral("/.") + fi.completeBaseName() + QStringLiteral("-XXXXXX.") +
                        fi.suffix());
    QFile original(fi.absoluteFilePath());
    if (!copy.open() || !original.open(QIODevice::ReadOnly) || !copyInto(original, copy))
        return TagWrite::CannotWrite;
    original.close();
    copy.close();

    if (saveTrackTags(copy.fileName(), fieldsFromBoxes(boxes, old.fields)) == TagSave::Failed)
        return TagWrite::CannotWrite;
    // An ID3v1 trailer is MPEG's own: other formats get theirs updated, never
    // a new one (it would end up inside their last audio frame).
    TagWrite result = TagWrite::Updated;
    if (old.mpeg || probeTagWrite(copy.fileName()) == TagWrite::Updated)
        result = writeTag(copy.fileName(), record);
    if (result != TagWrite::Updated && result != TagWrite::Added)
        return result;
    copy.setPermissions(original.permissions());
    if (std::rename(QFile::encodeName(copy.fileName()).constData(),
                    QFile::encodeName(fi.absoluteFilePath()).constData()) != 0)
        return TagWrite::CannotWrite;
    copy.setAutoRemove(false); // it is the file now
    return result;
}

} // namespace tonvik
