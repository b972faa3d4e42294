/*
 * Makes short tagged audio files by running sox and an encoder as child processes, and reads
 * results back with ffmpeg and ffprobe. makeTagged takes a row of kTaggedFormats, checks that the
 * tools can be found, has sox write a tone, saves a cover picture and starts the encoder with
 * arguments picked by the extension. Those commands go through run, which reports failure as
 * false; its callers turn that into an empty string, array or list. Files land in the caller's
 * directory, where the tone and the cover are shared between calls, and nothing here deletes them.
 */
#pragma once
// Real files made by the encoders, each tagged with the same known values
// through the encoder's own tag options, most with an embedded cover.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tonvik::testmedia {

// ext is both the file suffix and the key by which makeTagged picks the arguments, so a row with a
// new extension falls into the last branch, ffmpeg's, unless it gets one of its own.
struct TaggedFormat {
    const char* ext;
    const char* tool;
    // Goes to sox as the channel count of the source tone and into its file name: 1 gives
    // tone1.wav, 2 gives tone2.wav.
    int channels;
    // What a test may expect of the file. makeTagged does not read it, so it has to agree with the
    // encoder arguments there.
    bool cover;
    const char* extraKey; // a tag the save must leave alone
    const char* extraValue;
};

// Every format: an ID3v2-only MP3, OGG Vorbis (mono, no picture option), FLAC,
// Opus and M4A.
inline const TaggedFormat kTaggedFormats[] = {
    {"mp3", "lame", 2, true, "encoder", "LAME"},       {"ogg", "oggenc", 1, false, "MOOD", "calm"},
    {"flac", "flac", 2, true, "MOOD", "calm"},         {"opus", "opusenc", 2, true, "MOOD", "calm"},
    {"m4a", "ffmpeg", 2, true, "composer", "Someone"},
};

// Blocks until the tool ends. One that cannot start, takes over 60 s, crashes or exits with a
// non-zero code counts as failed, and *out then keeps its old value.
inline bool run(const QString& tool, const QStringList& args, QByteArray* out = nullptr)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    // Standard output alone, so messages on standard error do not mix into a hash or a tag list.
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

inline bool have(const char* tool)
{
    return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
}

// An 8x8 red JPEG.
inline QString coverJpeg(const QString& dir)
{
    QString p = dir + QStringLiteral("/cover.jpg");
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    img.save(p, "JPEG");
    return p;
}

// Title "Known Title", artist "Known Artist", album "Known Album", year 2001,
// track 3, genre "Rock", comment "Known note". "" when the tool is missing or fails.
inline QString makeTagged(const QString& dir, const TaggedFormat& f, const QString& name = QStringLiteral("song"))
{
    // sox is needed whichever encoder follows, as it makes the source tone.
    if (!have(f.tool) || !have("sox"))
        return {};
    const QString wav = dir + QStringLiteral("/tone%1.wav").arg(f.channels);
    // One second of a 440 Hz sine, 16 bits at 44100 Hz. Formats with the same channel count reuse
    // the file, so MP3, FLAC, Opus and M4A share tone2.wav in one directory.
    if (!QFile::exists(wav) && !run("sox", {"-n", "-r", "44100", "-c", QString::number(f.channels), "-b", "16", wav,
                                            "synth", "1", "sine", "440"}))
        return {};
    const QString cover = coverJpeg(dir);
    const QString out = dir + u'/' + name + u'.' + QLatin1String(f.ext);
    const QString ext = QLatin1String(f.ext);
    QStringList a;
    // --id3v2-only leaves the end of the MP3 free of an ID3v1 tag, so a test can append its own.
    // In the last branch ffmpeg gets the tone and the picture as two inputs, maps both, encodes
    // the first to AAC and copies the JPEG in as an attached picture.
    if (ext == u"mp3")
        a = {"--quiet", "-b",
             "128",     "--id3v2-only",
             "--tt",    "Known Title",
             "--ta",    "Known Artist",
             "--tl",    "Known Album",
             "--ty",    "2001",
             "--tn",    "3",
             "--tg",    "Rock",
             "--tc",    "Known note",
             "--ti",    cover,
             wav,       out};
    else if (ext == u"ogg")
        a = {"-Q", "-t", "Known Title", "-a", "Known Artist",       "-l", "Known Album", "-d", "2001", "-N",
             "3",  "-G", "Rock",        "-c", "COMMENT=Known note", "-c", "MOOD=calm",   wav,  "-o",   out};
    else if (ext == u"flac")
        a = {"-s",
             "-f",
             "--picture=" + cover,
             "-T",
             "TITLE=Known Title",
             "-T",
             "ARTIST=Known Artist",
             "-T",
             "ALBUM=Known Album",
             "-T",
             "DATE=2001",
             "-T",
             "TRACKNUMBER=3",
             "-T",
             "GENRE=Rock",
             "-T",
             "COMMENT=Known note",
             "-T",
             "MOOD=calm",
             wav,
             "-o",
             out};
    else if (ext == u"opus")
        a = {"--quiet",   "--title",     "Known Title", "--artist",  "Known Artist",
             "--album",   "Known Album", "--date",      "2001",      "--tracknumber",
             "3",         "--genre",     "Rock",        "--comment", "COMMENT=Known note",
             "--comment", "MOOD=calm",   "--picture",   cover,       wav,
             out};
    else
        a = {"-loglevel",
             "error",
             "-y",
             "-i",
             wav,
             "-i",
             cover,
             "-map",
             "0",
             "-map",
             "1",
             "-c:a",
             "aac",
             "-b:a",
             "128k",
             "-c:v",
             "copy",
             "-disposition:v",
             "attached_pic",
             "-metadata",
             "title=Known Title",
             "-metadata",
             "artist=Known Artist",
             "-metadata",
             "album=Known Album",
             "-metadata",
             "date=2001",
             "-metadata",
             "track=3",
             "-metadata",
             "genre=Rock",
             "-metadata",
             "comment=Known note",
             "-metadata",
             "composer=Someone",
             out};
    return run(QLatin1String(f.tool), a) ? out : QString();
}

// The audio packets' hash as ffmpeg copies them: changes only when the audio does.
inline QByteArray audioHash(const QString& path)
{
    QByteArray out;
    // "-map 0:a" leaves out the embedded picture, which ffmpeg sees as a video stream, and "-c
    // copy" passes the packets on undecoded.
    if (!run("ffmpeg", {"-v", "error", "-i", path, "-map", "0:a", "-c", "copy", "-f", "md5", "-"}, &out))
        return {};
    // An empty array means ffmpeg failed; check for it before comparing two hashes.
    return out.trimmed();
}

// All format and stream tags as ffprobe sees them, "key=value" lines, keys lower case.
inline QStringList probeTags(const QString& path)
{
    QByteArray out;
    if (!run("ffprobe", {"-v", "error", "-show_entries", "format_tags:stream_tags", "-of", "default=nw=1", path}, &out))
        return {};
    QStringList lines;
    for (const QString& l : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts)) {
        QString s = l;
        s.remove(QStringLiteral("TAG:"));
        const qsizetype eq = s.indexOf(u'=');
        // Encoders differ in the case of their keys, so the key alone is lowered: "TAG:MOOD=calm"
        // becomes "mood=calm". A line without "=", such as the rest of a value with a line break,
        // stays as it is.
        lines << (eq < 0 ? s : s.left(eq).toLower() + s.mid(eq));
    }
    return lines;
}

} // namespace tonvik::testmedia
