/*
 * Reads a media file or stream through TagLib and gathers its tags, audio figures and cover into
 * one TrackTags value. Both readTrackTags overloads build a FileRef and pass it to readFrom, which
 * picks the tags to trust by container type and lets merge fill each field from the first tag that
 * has it. The cover, the own-tags answer and the kind then come from casts on the same TagLib
 * file. silenceTagLib runs before TagLib opens anything, and a file that cannot be opened leaves
 * readFrom before read is set.
 */
#include "mediainfo/TagFile.h"

#include "mediainfo/TagLibText.h"

#include <QFile>
#include <QFileInfo>

#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/asffile.h>
#include <taglib/asfpicture.h>
#include <taglib/asftag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/speexfile.h>
#include <taglib/commentsframe.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

namespace tonvik {

using namespace taglibtext;

namespace {

// Makes a deep copy, so the picture stays valid after TagLib has closed the file and freed its own
// data.
QByteArray bytes(const TagLib::ByteVector& v)
{
    return QByteArray(v.data(), int(v.size()));
}

// The first non-empty value of each field over the tags, in order.
TagFields merge(std::initializer_list<const TagLib::Tag*> tags)
{
    // The order of the list is the priority, and a null entry stands for a tag the file lacks.
    // Fields are settled one by one: with a title in the second tag only, that title is used while
    // the artist may still come from the first. For year and track, 0 means not set.
    TagFields f;
    for (const TagLib::Tag* t : tags) {
        if (!t)
            continue;
        auto fill = [](QString& field, const TagLib::String& v) {
            if (field.isEmpty())
                field = q(v);
        };
        fill(f.title, t->title());
        fill(f.artist, t->artist());
        fill(f.album, t->album());
        fill(f.comment, t->comment());
        fill(f.genre, t->genre());
        if (f.year == 0)
            f.year = t->year();
        if (f.track == 0)
            f.track = t->track();
        // The texts behind the numbers: a full date, a track total.
        const TagLib::PropertyMap p = t->properties();
        if (f.date.isEmpty() && p.contains("DATE") && !p["DATE"].isEmpty())
            f.date = q(p["DATE"].front());
        if (f.trackText.isEmpty() && p.contains("TRACKNUMBER") && !p["TRACKNUMBER"].isEmpty())
            f.trackText = q(p["TRACKNUMBER"].front());
    }
    return f;
}

// Pictures of one kind: the front cover wins, else the first one.
template <class List, class TypeOf, class DataOf>
QByteArray pickCover(const List& list, TypeOf typeOf, DataOf dataOf, int frontType)
{
    // Entries without data are skipped before their type is asked for. From a back cover followed
    // by a front cover the front one is returned; from a back cover and an artist photo, the back
    // cover, as it came first.
    QByteArray first;
    for (const auto& p : list) {
        QByteArray bytes = dataOf(p);
        if (bytes.isEmpty())
            continue;
        if (int(typeOf(p)) == frontType)
            return bytes;
        if (first.isEmpty())
            first = bytes;
    }
    return first;
}

QByteArray id3v2Cover(TagLib::ID3v2::Tag* tag)
{
    if (!tag)
        return {};
    const TagLib::ID3v2::FrameList& frames = tag->frameListMap()["APIC"];
    return pickCover(
        frames,
        [](TagLib::ID3v2::Frame* f) {
            // A frame that is no AttachedPictureFrame gets a harmless type here and empty data
            // from the second function, and the empty data makes pickCover skip it.
            auto* pic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(f);
            return pic ? pic->type() : TagLib::ID3v2::AttachedPictureFrame::Other;
        },
        [](TagLib::ID3v2::Frame* f) {
            auto* pic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(f);
            return pic ? bytes(pic->picture()) : QByteArray();
        },
        TagLib::ID3v2::AttachedPictureFrame::FrontCover);
}

// Serves both the picture blocks of a FLAC file and the pictures inside a Xiph comment, as TagLib
// gives the two the same type.
QByteArray flacPictures(const TagLib::List<TagLib::FLAC::Picture*>& list)
{
    return pickCover(
        list, [](TagLib::FLAC::Picture* p) { return p->type(); },
        [](TagLib::FLAC::Picture* p) { return bytes(p->data()); }, TagLib::FLAC::Picture::FrontCover);
}

QByteArray xiphCover(TagLib::Ogg::XiphComment* x)
{
    return x ? flacPictures(x->pictureList()) : QByteArray();
}

QByteArray mp4Cover(TagLib::MP4::Tag* tag)
{
    if (!tag)
        return {};
    const TagLib::MP4::Item item = tag->item("covr");
    if (!item.isValid())
        return {};
    // MP4 covers carry an image format but no front or back mark, so the first one with data is
    // taken.
    for (const TagLib::MP4::CoverArt& art : item.toCoverArtList())
        if (!art.data().isEmpty())
            return bytes(art.data());
    return {};
}

QByteArray asfCover(TagLib::ASF::Tag* tag)
{
    if (!tag)
        return {};
    const TagLib::ASF::AttributeList pics = tag->attribute("WM/Picture");
    return pickCover(
        pics, [](const TagLib::ASF::Attribute& a) { return a.toPicture().type(); },
        [](const TagLib::ASF::Attribute& a) {
            // An attribute that holds no valid picture turns into empty data, which pickCover
            // passes over.
            const TagLib::ASF::Picture p = a.toPicture();
            return p.isValid() ? bytes(p.picture()) : QByteArray();
        },
        TagLib::ASF::Picture::FrontCover);
}

// An APE cover item is a file name, a zero byte, then the picture.
QByteArray apeCover(TagLib::APE::Tag* tag)
{
    if (!tag)
        return {};
    const TagLib::APE::ItemListMap& items = tag->itemListMap();
    // The front cover is tried first. TagLib stores APE keys in upper case, so these must be too.
    for (const char* key : {"COVER ART (FRONT)", "COVER ART (OTHER)"}) {
        auto it = items.find(key);
        if (it == items.end() || it->second.type() != TagLib::APE::Item::Binary)
            continue;
        const QByteArray data = bytes(it->second.binaryData());
        // For "a.jpg", a zero byte and the picture, zero is 5 and the picture starts at 6. An item
        // without a zero byte, or with nothing after it, is passed over for the next key.
        const qsizetype zero = data.indexOf('\0');
        if (zero >= 0 && zero + 1 < data.size())
            return data.mid(zero + 1);
    }
    return {};
}

QByteArray coverOf(TagLib::File* file)
{
    if (auto* f = dynamic_cast<TagLib::MPEG::File*>(file))
        return id3v2Cover(f->ID3v2Tag());
    if (auto* f = dynamic_cast<TagLib::FLAC::File*>(file)) {
        // The file's own picture blocks come first, then pictures in the Xiph comment, then those
        // in an ID3v2 tag; each later source is asked just when the earlier ones gave nothing.
        QByteArray c = flacPictures(f->pictureList());
        if (c.isEmpty() && f->hasXiphComment())
            c = xiphCover(f->xiphComment());
        if (c.isEmpty())
            c = id3v2Cover(f->ID3v2Tag());
        return c;
    }
    if (auto* f = dynamic_cast<TagLib::Ogg::File*>(file))
        return xiphCover(dynamic_cast<TagLib::Ogg::XiphComment*>(f->tag()));
    if (auto* f = dynamic_cast<TagLib::MP4::File*>(file))
        return mp4Cover(f->tag());
    if (auto* f = dynamic_cast<TagLib::ASF::File*>(file))
        return asfCover(f->tag());
    if (auto* f = dynamic_cast<TagLib::APE::File*>(file))
        return apeCover(f->APETag());
    if (auto* f = dynamic_cast<TagLib::WavPack::File*>(file))
        return apeCover(f->APETag());
    return {};
}

// Tells whether the file holds a tag of its format's own kind, not whether saveTagEdits can change
// it: WavPack, APE and ASF files can give true here and still be NotWritable there.
bool hasOwnTags(TagLib::File* file)
{
    // An APE tag on MPEG audio is read, and written beside an ID3v2 tag; alone it
    // leaves the file to the ID3v1 writer, as most players read only that there.
    if (auto* f = dynamic_cast<TagLib::MPEG::File*>(file))
        return f->hasID3v2Tag();
    if (auto* f = dynamic_cast<TagLib::FLAC::File*>(file))
        return f->hasXiphComment() || f->hasID3v2Tag();
    if (auto* f = dynamic_cast<TagLib::Ogg::File*>(file))
        return dynamic_cast<TagLib::Ogg::XiphComment*>(f->tag()) != nullptr;
    if (auto* f = dynamic_cast<TagLib::MP4::File*>(file))
        return f->hasMP4Tag();
    if (auto* f = dynamic_cast<TagLib::RIFF::WAV::File*>(file))
        return f->hasInfoTag() || f->hasID3v2Tag();
    if (auto* f = dynamic_cast<TagLib::APE::File*>(file))
        return f->hasAPETag();
    if (auto* f = dynamic_cast<TagLib::WavPack::File*>(file))
        return f->hasAPETag();
    // An ASF file counts as having its own tags without a further check; a type not named above
    // does not.
    return dynamic_cast<TagLib::ASF::File*>(file) != nullptr;
}

// ASF, APE and WavPack files all come out as Other.
TagKind kindOf(TagLib::File* file)
{
    if (dynamic_cast<TagLib::MPEG::File*>(file))
        return TagKind::Mpeg;
    if (dynamic_cast<TagLib::FLAC::File*>(file))
        return TagKind::Flac;
    if (dynamic_cast<TagLib::Ogg::File*>(file))
        return TagKind::Ogg;
    if (dynamic_cast<TagLib::MP4::File*>(file))
        return TagKind::Mp4;
    if (dynamic_cast<TagLib::RIFF::WAV::File*>(file))
        return TagKind::Wav;
    return TagKind::Other;
}

// An empty path or anything but a regular file gives a null FileRef, which readFrom reports as not
// read.
TagLib::FileRef open(const QString& path, bool audio)
{
    silenceTagLib();
    // Only regular files: an address is none, and a pipe would block the read.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return TagLib::FileRef(QFile::encodeName(path).constData(), audio, TagLib::AudioProperties::Average);
}

TrackTags readFrom(TagLib::FileRef& ref, bool withCover)
{
    TrackTags r;
    if (ref.isNull() || !ref.file() || !ref.file()->isValid())
        return r;
    r.read = true;
    TagLib::File* file = ref.file();
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
        // The has... checks come first so that merge gets null for a tag the file does not have.
        // An ID3v1 tag is not consulted here.
        TagLib::ID3v2::Tag* v2 = mpeg->hasID3v2Tag() ? mpeg->ID3v2Tag() : nullptr;
        r.fields = merge({v2, mpeg->hasAPETag() ? mpeg->APETag() : nullptr});
        // With an ID3v2 tag present its undescribed comment replaces the merged one even when
        // empty, so neither a described COMM frame nor the APE comment is shown in its place.
        if (v2)
            r.fields.comment = id3v2Comment(v2);
    } else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        // The FLAC's own comment first; an ID3v1 trailer is not read here.
        r.fields = merge(
            {flac->hasXiphComment() ? flac->xiphComment() : nullptr, flac->hasID3v2Tag() ? flac->ID3v2Tag() : nullptr});
    } else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) {
        TagLib::ID3v2::Tag* v2 = wav->hasID3v2Tag() ? wav->ID3v2Tag() : nullptr;
        r.fields = merge({v2, wav->hasInfoTag() ? wav->InfoTag() : nullptr});
        // Here the replacement needs a non-empty text; otherwise the merged comment, perhaps from
        // the INFO tag, stands.
        if (v2 && !id3v2Comment(v2).isEmpty())
            r.fields.comment = id3v2Comment(v2);
    } else {
        r.fields = merge({ref.tag()});
    }
    // The pointer is null when TagLib has no audio properties for the file, and the figures then
    // keep their defaults. Negative values are raised to 0.
    if (const TagLib::AudioProperties* a = ref.audioProperties()) {
        r.audio.kbps = qMax(0, a->bitrate());
        r.audio.sampleRate = qMax(0, a->sampleRate());
        r.audio.channels = qMax(0, a->channels());
        r.audio.lengthMs = qMax(0, a->lengthInMilliseconds());
    }
    // properties() returns a temporary map, so the list is copied out of it; a reference would
    // dangle after this line.
    const TagLib::StringList albumArtists = file->properties()["ALBUMARTIST"];
    if (!albumArtists.isEmpty())
        r.albumArtist = q(albumArtists.front());
    if (withCover)
        r.cover = coverOf(file);
    r.ownTags = hasOwnTags(file);
    r.kind = kindOf(file);
    r.mpeg = r.kind == TagKind::Mpeg;
    return r;
}

} // namespace

// The tag must not be null. Skipping comments with a description matches setComment in the tag
// editor, so the comment shown is the one an edit changes.
QString id3v2Comment(TagLib::ID3v2::Tag* tag)
{
    for (TagLib::ID3v2::Frame* f : tag->frameListMap()["COMM"])
        if (auto* c = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(f); c && c->description().isEmpty())
            return q(c->text());
    return {};
}

TrackTags readTrackTags(const QString& path, bool withCover)
{
    // ref owns the TagLib file and has to live until readFrom is done with it.
    TagLib::FileRef ref = open(path, true);
    return readFrom(ref, withCover);
}

TrackTags readTrackTags(TagLib::IOStream& stream, bool withCover)
{
    // This overload does not go through open, so it has to silence TagLib itself. FileRef does not
    // take over the stream: the caller keeps it, and it must stay alive during the call.
    silenceTagLib();
    TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Average);
    return readFrom(ref, withCover);
}

} // namespace tonvik
