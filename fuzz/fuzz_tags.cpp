// The tag path through TagLib over arbitrary bytes: the first byte picks the
// kind of file (TagLib goes by the extension), the rest is the file. Reading
// the fields, the facts and the cover, decoding the cover as the player does,
// and writing the fields back must never crash or hang.
#include "mediainfo/TagFile.h"
#include "mediainfo/TagText.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) // NOLINT(readability-identifier-naming)
{
    static const char* const kExts[] = {"mp3", "ogg", "flac", "opus", "m4a", "wma",
                                        "ape", "wv",  "mpc",  "wav",  "aif", "spx"};
    static QTemporaryDir dir;
    if (size < 1 || !dir.isValid())
        return 0;
    const QString path = dir.path() + QStringLiteral("/f.") + QLatin1String(kExts[data[0] % std::size(kExts)]);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    }
    const tonvik::TrackTags t = tonvik::readTrackTags(path, true);
    if (!t.read && (!t.cover.isEmpty() || t.ownTags))
        std::abort();
    const tonvik::FactTexts facts = tonvik::audioFactTexts(t.audio);
    if (facts.freq.size() > 12)
        std::abort();
    if (!t.cover.isEmpty())
        (void)QImage::fromData(t.cover);
    if (t.read) {
        tonvik::TagBoxes b = tonvik::boxesFromFields(t.fields, path);
        if (b.title.size() > 30 || b.genrePos < 0 || b.genrePos > 80)
            std::abort();
        b.title = QStringLiteral("fuzzed");
        tonvik::saveTrackTags(path, tonvik::fieldsFromBoxes(b, t.fields));
        (void)tonvik::readTrackTags(path, true);
    }
    QFile::remove(path);
    return 0;
}
