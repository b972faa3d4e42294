#pragma once
// Between TagLib's strings and Qt's, for the two files that speak TagLib.
#include <taglib/tdebuglistener.h>
#include <taglib/tstring.h>

#include <QString>

namespace TagLib::ID3v2 { // NOLINT(readability-identifier-naming): TagLib's own
class Tag;
}

namespace tonvik {
// The comment of an ID3v2 tag is its COMM frame without a description; the
// others (iTunNORM, a player's own notes) are data, not the comment.
QString id3v2Comment(TagLib::ID3v2::Tag* tag);
} // namespace tonvik

namespace tonvik::taglibtext {

inline QString q(const TagLib::String& s)
{
    return QString::fromStdString(s.to8Bit(true)).trimmed();
}
inline TagLib::String tagString(const QString& s)
{
    return TagLib::String(s.toStdString(), TagLib::String::UTF8);
}

// TagLib reports every odd byte on stderr; a player's log has no use for it.
inline void silenceTagLib()
{
    struct Quiet : TagLib::DebugListener {
        void printMessage(const TagLib::String&) override {}
    };
    static Quiet quiet;
    static const bool kOnce = (TagLib::setDebugListener(&quiet), true);
    (void)kOnce;
}

} // namespace tonvik::taglibtext
