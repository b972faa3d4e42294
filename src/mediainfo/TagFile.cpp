/*
 * Reads and updates tags through TagLib; reading and saving both start in Open, whose FileRef owns
 * the file object and its tags. ReadTrackTags merges the text fields, takes the audio figures and,
 * on request, picks a cover, all copied into Qt types before the FileRef goes. SaveTrackTags goes
 * on only where HasOwnTags finds a tag to update. The format is found by dynamic_cast, so support
 * for another one has to be added to each chain concerned: CoverOf, HasOwnTags and SaveTrackTags.
 */
#include "mediainfo/TagFile.h"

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
#include <taglib/tdebuglistener.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

namespace tonvik {

namespace {

// TagLib reports every odd byte on stderr; a player's log has no use for it.
class QuietTagLib : public TagLib::DebugListener {
public:
    void printMessage(const TagLib::String&) override {}
};

void SilenceTagLib()
{
    // TagLib keeps the bare pointer, so the listener has to be static and outlive this call.
    static QuietTagLib quiet;
    // The comma expression runs the setter once, when the static is first initialised; later calls
    // cost only the check.
    static const bool once = (TagLib::setDebugListener(&quiet), true);
    (void)once;
}

QString Q(const TagLib::String& s)
{
    // `true` asks for UTF-8, which fromStdString expects. Trimming makes a field of nothing but
    // blanks empty, so Merge goes on to the next tag.
    return QString::fromStdString(s.to8Bit(true)).trimmed();
}
TagLib::String T(const QString& s)
{
    return TagLib::String(s.toStdString(), TagLib::String::UTF8);
}
QByteArray Bytes(const TagLib::ByteVector& v)
{
    // This constructor copies the bytes, so the result stays valid after the FileRef has freed the
    // tag.
    return QByteArray(v.data(), int(v.size()));
}

// The first non-empty value of each field over the tags, in order.
TagFields Merge(std::initializer_list<const TagLib::Tag*> tags)
{
    // Fields are filled one by one, not tag by tag. With title "A" and year 0 in the first tag,
    // and "B" and 1999 in the second, the result is "A" and 1999. Zero stands for an unset year or
    // track.
    TagFields f;
    for (const TagLib::Tag* t : tags) {
        if (!t)
            continue;
        auto fill = [](QString& field, const TagLib::String& v) {
            if (field.isEmpty())
                field = Q(v);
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
    }
    return f;
}

// Pictures of one kind: the front cover wins, else the first one.
template <class List, class TypeOf, class DataOf>
QByteArray PickCover(const List& list, TypeOf typeOf, DataOf dataOf, int frontType)
{
    // For pictures of types 0, 4 and 3 with frontType 3, `first` keeps type 0 and the loop returns
    // the third. If the third has no bytes it is skipped, and the picture of type 0 is the result.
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

QByteArray Id3v2Cover(TagLib::ID3v2::Tag* tag)
{
    if (!tag)
        return {};
    const TagLib::ID3v2::FrameList& frames = tag->frameListMap()["APIC"];
    return PickCover(
        frames,
        [](TagLib::ID3v2::Frame* f) {
            // A frame listed under APIC need not be an AttachedPictureFrame. The data function
            // below gives no bytes for such a frame, so PickCover skips it before asking for its
            // type.
            auto* pic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(f);
            return pic ? pic->type() : TagLib::ID3v2::AttachedPictureFrame::Other;
        },
        [](TagLib::ID3v2::Frame* f) {
            auto* pic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(f);
            return pic ? Bytes(pic->picture()) : QByteArray();
        },
        TagLib::ID3v2::AttachedPictureFrame::FrontCover);
}

QByteArray FlacPictures(const TagLib::List<TagLib::FLAC::Picture*>& list)
{
    return PickCover(
        list, [](TagLib::FLAC::Picture* p) { return p->type(); },
        [](TagLib::FLAC::Picture* p) { return Bytes(p->data()); }, TagLib::FLAC::Picture::FrontCover);
}

QByteArray XiphCover(TagLib::Ogg::XiphComment* x)
{
    return x ? FlacPictures(x->pictureList()) : QByteArray();
}

QByteArray Mp4Cover(TagLib::MP4::Tag* tag)
{
    if (!tag)
        return {};
    const TagLib::MP4::Item item = tag->item("covr");
    if (!item.isValid())
        return {};
    // MP4 cover items carry no front or back type, so the first one with data is taken and
    // PickCover is not needed.
    for (const TagLib::MP4::CoverArt& art : item.toCoverArtList())
        if (!art.data().isEmpty())
            return Bytes(art.data());
    return {};
}

QByteArray AsfCover(TagLib::ASF::Tag* tag)
{
    if (!tag)
        return {};
    const TagLib::ASF::AttributeList pics = tag->attribute("WM/Picture");
    return PickCover(
        pics, [](const TagLib::ASF::Attribute& a) { return a.toPicture().type(); },
        [](const TagLib::ASF::Attribute& a) {
            // An attribute that does not parse as a picture gives empty bytes, which PickCover
            // passes over.
            const TagLib::ASF::Picture p = a.toPicture();
            return p.isValid() ? Bytes(p.picture()) : QByteArray();
        },
        TagLib::ASF::Picture::FrontCover);
}

// An APE cover item is a file name, a zero byte, then the picture.
QByteArray ApeCover(TagLib::APE::Tag* tag)
{
    if (!tag)
        return {};
    const TagLib::APE::ItemListMap& items = tag->itemListMap();
    // The front cover key comes first, so the other one is tried only when the front item is
    // absent, not binary or without picture bytes. TagLib stores APE keys in upper case, so these
    // must be too.
    for (const char* key : {"COVER ART (FRONT)", "COVER ART (OTHER)"}) {
        auto it = items.find(key);
        if (it == items.end() || it->second.type() != TagLib::APE::Item::Binary)
            continue;
        const QByteArray data = Bytes(it->second.binaryData());
        // For "cover.jpg" the zero byte is at 9 and the picture starts at 10. An item with no zero
        // byte, or with nothing after it, is skipped.
        const qsizetype zero = data.indexOf('\0');
        if (zero >= 0 && zero + 1 < data.size())
            return data.mid(zero + 1);
    }
    return {};
}

QByteArray CoverOf(TagLib::File* file)
{
    // The chain needs the concrete file class, because the general Tag interface has no access to
    // each format's own picture storage.
    if (auto* f = dynamic_cast<TagLib::MPEG::File*>(file))
        return Id3v2Cover(f->ID3v2Tag());
    if (auto* f = dynamic_cast<TagLib::FLAC::File*>(file)) {
        // A FLAC file can hold pictures in three places: its own picture blocks, the Vorbis
        // comment and an ID3v2 tag. The first place that yields bytes wins.
        QByteArray c = FlacPictures(f->pictureList());
        if (c.isEmpty() && f->hasXiphComment())
            c = XiphCover(f->xiphComment());
        if (c.isEmpty())
            c = Id3v2Cover(f->ID3v2Tag());
        return c;
    }
    if (auto* f = dynamic_cast<TagLib::Ogg::File*>(file))
        return XiphCover(dynamic_cast<TagLib::Ogg::XiphComment*>(f->tag()));
    if (auto* f = dynamic_cast<TagLib::MP4::File*>(file))
        return Mp4Cover(f->tag());
    if (auto* f = dynamic_cast<TagLib::ASF::File*>(file))
        return AsfCover(f->tag());
    if (auto* f = dynamic_cast<TagLib::APE::File*>(file))
        return ApeCover(f->APETag());
    if (auto* f = dynamic_cast<TagLib::WavPack::File*>(file))
        return ApeCover(f->APETag());
    return {};
}

// Tells whether SaveTrackTags has a tag to update, which is narrower than what can be read. An
// MPEG file with only an APE tag gives fields but returns false here, as do WMA, APE and WavPack
// files.
bool HasOwnTags(TagLib::File* file)
{
    if (auto* f = dynamic_cast<TagLib::MPEG::File*>(file))
        return f->hasID3v2Tag();
    if (auto* f = dynamic_cast<TagLib::FLAC::File*>(file))
        return f->hasXiphComment() || f->hasID3v2Tag();
    if (auto* f = dynamic_cast<TagLib::Ogg::File*>(file))
        return dynamic_cast<TagLib::Ogg::XiphComment*>(f->tag()) != nullptr;
    if (auto* f = dynamic_cast<TagLib::MP4::File*>(file))
        return f->hasMP4Tag();
    return false;
}

TagLib::FileRef Open(const QString& path, bool audio)
{
    // The listener must be in place before FileRef is built, since parsing already sends messages.
    SilenceTagLib();
    // Only regular files: an address is none, and a pipe would block the read.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    // The encoded name is a temporary that lives until the end of this statement, long enough for
    // FileRef to open the file.
    return TagLib::FileRef(QFile::encodeName(path).constData(), audio, TagLib::AudioProperties::Average);
}

void Apply(TagLib::Tag* t, const TagFields& f)
{
    // Empty texts are passed on and clear the field, as do a zero year and track. Callers must
    // therefore fill in every field they want to keep, not just the changed ones.
    t->setTitle(T(f.title));
    t->setArtist(T(f.artist));
    t->setAlbum(T(f.album));
    t->setComment(T(f.comment));
    if (!f.genre.isEmpty())
        t->setGenre(T(f.genre));
    t->setYear(f.year);
    t->setTrack(f.track);
}

} // namespace

TrackTags ReadTrackTags(const QString& path, bool withCover)
{
    TrackTags r;
    TagLib::FileRef ref = Open(path, true);
    // A result with `read` still false also has empty fields and zero audio facts, so callers can
    // test that flag alone.
    if (ref.isNull() || !ref.file() || !ref.file()->isValid())
        return r;
    r.read = true;
    TagLib::File* file = ref.file();
    // The general tag of an MPEG file would mix in ID3v1, so the two wanted tags are named here.
    // Either pointer may be null, which Merge accepts.
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file))
        r.fields = Merge({mpeg->ID3v2Tag(), mpeg->APETag()});
    else
        r.fields = Merge({ref.tag()});
    if (const TagLib::AudioProperties* a = ref.audioProperties()) {
        // Negative figures become 0, the value that stands for unknown.
        r.audio.kbps = qMax(0, a->bitrate());
        r.audio.sampleRate = qMax(0, a->sampleRate());
        r.audio.channels = qMax(0, a->channels());
    }
    if (withCover)
        r.cover = CoverOf(file);
    r.ownTags = HasOwnTags(file);
    r.mpeg = dynamic_cast<TagLib::MPEG::File*>(file) != nullptr;
    return r;
}

TagSave SaveTrackTags(const QString& path, const TagFields& fields)
{
    // Audio properties are not needed for a save, so `false` spares TagLib from working them out.
    TagLib::FileRef ref = Open(path, false);
    if (ref.isNull() || !ref.file() || !ref.file()->isValid())
        return TagSave::NoTags;
    TagLib::File* file = ref.file();
    // This test comes before the read-only one, so a read-only file without a tag of its own
    // reports NoTags, not Failed.
    if (!HasOwnTags(file))
        return TagSave::NoTags;
    if (file->readOnly())
        return TagSave::Failed;

    if (auto* f = dynamic_cast<TagLib::MPEG::File*>(file)) {
        TagLib::ID3v2::Tag* v2 = f->hasID3v2Tag() ? f->ID3v2Tag() : nullptr;
        if (!v2)
            return TagSave::NoTags;
        Apply(v2, fields);
        // Keep the tag's own version: a v2.3 tag stays readable by older players.
        const auto version = v2->header()->majorVersion() == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4;
        // Only the ID3v2 tag is written: StripNone leaves the other tags in the file, and
        // DoNotDuplicate stops TagLib from copying values between ID3v1 and ID3v2. Major version 3
        // stays 2.3; any other, such as 2, is written as 2.4.
        return f->save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version, TagLib::File::DoNotDuplicate)
                   ? TagSave::Saved
                   : TagSave::Failed;
    }
    if (auto* f = dynamic_cast<TagLib::FLAC::File*>(file)) {
        if (!f->hasXiphComment() && !f->hasID3v2Tag())
            return TagSave::NoTags;
        // These are two separate tests because a file may hold both tags. Updating just one would
        // leave the two with different values.
        if (f->hasXiphComment())
            Apply(f->xiphComment(), fields);
        if (f->hasID3v2Tag())
            Apply(f->ID3v2Tag(), fields);
        return f->save() ? TagSave::Saved : TagSave::Failed;
    }
    if (auto* f = dynamic_cast<TagLib::Ogg::File*>(file)) {
        // An Ogg stream always carries its comment header.
        auto* x = dynamic_cast<TagLib::Ogg::XiphComment*>(f->tag());
        if (!x)
            return TagSave::NoTags;
        Apply(x, fields);
        return f->save() ? TagSave::Saved : TagSave::Failed;
    }
    if (auto* f = dynamic_cast<TagLib::MP4::File*>(file)) {
        if (!f->hasMP4Tag())
            return TagSave::NoTags;
        // Apply changes the tag in memory only; the file changes with the save that follows.
        Apply(f->tag(), fields);
        return f->save() ? TagSave::Saved : TagSave::Failed;
    }
    // Reached for a format that HasOwnTags accepts but no branch above handles, so nothing has
    // been written.
    return TagSave::NoTags;
}

} // namespace tonvik
