// The tag path through TagLib over arbitrary bytes: the first byte picks the
// kind of file (TagLib goes by the extension), the second which box is
// edited, the rest is the file. Reading the fields, the facts and the cover,
// decoding the cover as the player does, and the whole Track Info save (the
// checked copy, the read-back, the rename) must never crash or hang, and a
// save must leave no copy behind and either take the edit or leave the file
// byte for byte as it was.
#include "mediainfo/TagFile.h"
#include "mediainfo/TagText.h"
#include "mediainfo/TrackTagWrite.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <cstdlib>

using namespace tonvik;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// ASan's fast unwinder walks TagLib's and Qt's frames without frame pointers
// into junk, so nearly every allocation there kept a new stack trace: the
// process grew to the 2 GB limit and slowed by two thirds. One frame is the
// allocating call, exact; and a save's garbage fits a smaller quarantine.
extern "C" const char* __asan_default_options() // NOLINT(readability-identifier-naming)
{
    return "malloc_context_size=1:quarantine_size_mb=64";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) // NOLINT(readability-identifier-naming)
{
    static const char* const kExts[] = {"mp3", "ogg", "flac", "opus", "m4a", "wma",
                                        "ape", "wv",  "mpc",  "wav",  "aif", "spx"};
    static QTemporaryDir dir;
    if (size < 2 || !dir.isValid())
        return 0;
    const QString path = dir.path() + QStringLiteral("/f.") + QLatin1String(kExts[data[0] % std::size(kExts)]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    const TrackTags t = readTrackTags(path, true);
    if (!t.read && (!t.cover.isEmpty() || t.ownTags))
        std::abort();
    const FactTexts facts = audioFactTexts(t.audio);
    if (facts.freq.size() > 12)
        std::abort();
    if (!t.cover.isEmpty())
        (void)QImage::fromData(t.cover);

    const TagBoxes shown = t.read ? boxesFromFields(t.fields, path) : tagBoxesFromIdTag(IDTag{}, path);
    if (shown.genrePos < 0 || shown.genrePos > 80)
        std::abort();
    TagBoxes now = shown;
    switch (data[1] % 5) {
    case 0: now.title = QStringLiteral("fuzzed title"); break;
    case 1: now.comment = QStringLiteral("fuzzed note"); break;
    case 2: now.track = QStringLiteral("7"); break;
    case 3: now.year = QStringLiteral("2021-05-03"); break;
    default:
        now.genre = QStringLiteral("Jazz");
        now.genrePos = 9;
        break;
    }
    TagSaveJob job{path, now, editsBetween(shown, now)};
    job.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    SaveControl control;
    const TagSaveReport r = writeTrackTags(job, control);
    const bool saved = r.result == TagWrite::Updated || r.result == TagWrite::Added;
    if (!saved && readAll(path) != bytes)
        std::abort(); // a save that did not happen changed the file
    // A file with a tag of its own that reports saved has the new title (the
    // others got an ID3v1 trailer, which this reader does not look at).
    if (saved && t.read && t.ownTags && data[1] % 5 == 0 && r.after.fields.title != now.title)
        std::abort();
    if (QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() != 1)
        std::abort(); // a copy was left behind
    (void)readTrackTags(path, true);
    QFile::remove(path);
    return 0;
}
