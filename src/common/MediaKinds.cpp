/*
 * Derives the folder-add default, the sound-only test and the open dialog's filter from one
 * blank-separated list, so a sound extension added there reaches all three. The MIME types are a
 * separate list and have to be extended by hand. The lists are function-local statics, built on
 * first use and then handed out by reference.
 */
#include "common/MediaKinds.h"

#include "common/Paths.h"

namespace tonvik {

namespace {

// The old short list stays at the front.
const QString& soundExtensions()
{
    // Single blanks only, none at the ends: soundOnlyKind splits without dropping empty parts, and
    // an empty entry would match a name that ends in a dot.
    static const QString kList =
        QStringLiteral("mp2 mp3 mpa wav mid rmi ogg oga opus flac m4a aac wma ape wv mka mpc au aif aiff");
    return kList;
}

} // namespace

const QString& defaultMediaExtensions()
{
    // The leading blank keeps "aiff" and "mpg" from fusing into one entry.
    static const QString kList = soundExtensions() + QStringLiteral(" mpg mpeg m1v dat mov qt avi mp4 mkv webm");
    return kList;
}

bool soundOnlyKind(const QString& path)
{
    static const QStringList kSound = soundExtensions().split(u' ');
    return kSound.contains(fileSuffix(path).toLower());
}

bool isOldDefaultExtensions(const QString& list)
{
    // simplified() evens out the blanks, but the order still counts: the same six kinds in another
    // order are kept as a list of the user's own.
    return list.simplified().compare(QLatin1String("mp2 mp3 mpa wav mid rmi"), Qt::CaseInsensitive) == 0;
}

const QString& allMediaFilter()
{
    static const QString kFilter = [] {
        QStringList patterns;
        for (const QString& ext : defaultMediaExtensions().split(u' ', Qt::SkipEmptyParts))
            patterns.append(QStringLiteral("*.") + ext.toUpper());
        return QStringLiteral("All media files|") + patterns.join(u';');
    }();
    return kFilter;
}

const QStringList& mediaMimeTypes()
{
    static const QStringList kTypes = {
        QStringLiteral("audio/mpeg"),         QStringLiteral("audio/x-mp2"),      QStringLiteral("audio/wav"),
        QStringLiteral("audio/x-wav"),        QStringLiteral("audio/midi"),       QStringLiteral("audio/ogg"),
        QStringLiteral("audio/x-vorbis+ogg"), QStringLiteral("audio/x-opus+ogg"), QStringLiteral("audio/flac"),
        QStringLiteral("audio/x-flac"),       QStringLiteral("audio/mp4"),        QStringLiteral("audio/x-m4a"),
        QStringLiteral("audio/aac"),          QStringLiteral("audio/x-ms-wma"),   QStringLiteral("audio/x-ape"),
        QStringLiteral("audio/x-wavpack"),    QStringLiteral("audio/x-matroska"), QStringLiteral("audio/x-musepack"),
        QStringLiteral("audio/basic"),        QStringLiteral("audio/x-aiff"),     QStringLiteral("video/mpeg"),
        QStringLiteral("video/quicktime"),    QStringLiteral("video/x-msvideo"),  QStringLiteral("video/mp4"),
        QStringLiteral("video/x-matroska"),   QStringLiteral("video/webm"),       QStringLiteral("audio/x-mpegurl"),
        QStringLiteral("audio/x-scpls"),      QStringLiteral("inode/directory"),
    };
    return kTypes;
}

} // namespace tonvik
