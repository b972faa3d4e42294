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

void silenceTagLib()
{
    static QuietTagLib quiet;
    static const bool kOnce = (TagLib::setDebugListener(&quiet), true);
    (void)kOnce;
}

QString q(const TagLib::String& s)
{
    return QString::fromStdString(s.to8Bit(true)).trimmed();
}
TagLib::String tagString(const QString& s)
{
    return TagLib::String(s.toStdString(), TagLib::String::UTF8);
}
QByteArray bytes(const TagLib::ByteVector& v)
{
    return QByteArray(v.data(), int(v.size()));
}

// The first non-empty value of each field over the tags, in order.
TagFields merge(std::initializer_list<const TagLib::Tag*> tags)
{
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
    }
    return f;
}

// Pictures of one kind: the front cover wins, else the first one.
template <class List, class TypeOf, class DataOf>
QByteArray pickCover(const List& list, TypeOf typeOf, DataOf dataOf, int frontType)
{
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
            auto* pic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(f);
            return pic ? pic->type() : TagLib::ID3v2::AttachedPictureFrame::Other;
        },
        [](TagLib::ID3v2::Frame* f) {
            auto* pic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(f);
            return pic ? bytes(pic->picture()) : QByteArray();
        },
        TagLib::ID3v2::AttachedPictureFrame::FrontCover);
}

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
    for (const char* key : {"COVER ART (FRONT)", "COVER ART (OTHER)"}) {
        auto it = items.find(key);
        if (it == items.end() || it->second.type() != TagLib::APE::Item::Binary)
            continue;
        const QByteArray data = bytes(it->second.binaryData());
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

bool hasOwnTags(TagLib::File* file)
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

TagLib::FileRef open(const QString& path, bool audio)
{
    silenceTagLib();
    // Only regular files: an address is none, and a pipe would block the read.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return TagLib::FileRef(QFile::encodeName(path).constData(), audio, TagLib::AudioProperties::Average);
}

void apply(TagLib::Tag* t, const TagFields& f)
{
    t->setTitle(tagString(f.title));
    t->setArtist(tagString(f.artist));
    t->setAlbum(tagString(f.album));
    t->setComment(tagString(f.comment));
    if (!f.genre.isEmpty())
        t->setGenre(tagString(f.genre));
    t->setYear(f.year);
    t->setTrack(f.track);
}

} // namespace

TrackTags readTrackTags(const QString& path, bool withCover)
{
    TrackTags r;
    TagLib::FileRef ref = open(path, true);
    if (ref.isNull() || !ref.file() || !ref.file()->isValid())
        return r;
    r.read = true;
    TagLib::File* file = ref.file();
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file))
        r.fields = merge({mpeg->ID3v2Tag(), mpeg->APETag()});
    else
        r.fields = merge({ref.tag()});
    if (const TagLib::AudioProperties* a = ref.audioProperties()) {
        r.audio.kbps = qMax(0, a->bitrate());
        r.audio.sampleRate = qMax(0, a->sampleRate());
        r.audio.channels = qMax(0, a->channels());
    }
    if (withCover)
        r.cover = coverOf(file);
    r.ownTags = hasOwnTags(file);
    r.mpeg = dynamic_cast<TagLib::MPEG::File*>(file) != nullptr;
    return r;
}

TagSave saveTrackTags(const QString& path, const TagFields& fields)
{
    TagLib::FileRef ref = open(path, false);
    if (ref.isNull() || !ref.file() || !ref.file()->isValid())
        return TagSave::NoTags;
    TagLib::File* file = ref.file();
    if (!hasOwnTags(file))
        return TagSave::NoTags;
    if (file->readOnly())
        return TagSave::Failed;

    if (auto* f = dynamic_cast<TagLib::MPEG::File*>(file)) {
        TagLib::ID3v2::Tag* v2 = f->hasID3v2Tag() ? f->ID3v2Tag() : nullptr;
        if (!v2)
            return TagSave::NoTags;
        apply(v2, fields);
        // Keep the tag's own version: a v2.3 tag stays readable by older players.
        const auto version = v2->header()->majorVersion() == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4;
        return f->save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version, TagLib::File::DoNotDuplicate)
                   ? TagSave::Saved
                   : TagSave::Failed;
    }
    if (auto* f = dynamic_cast<TagLib::FLAC::File*>(file)) {
        if (!f->hasXiphComment() && !f->hasID3v2Tag())
            return TagSave::NoTags;
        if (f->hasXiphComment())
            apply(f->xiphComment(), fields);
        if (f->hasID3v2Tag())
            apply(f->ID3v2Tag(), fields);
        return f->save() ? TagSave::Saved : TagSave::Failed;
    }
    if (auto* f = dynamic_cast<TagLib::Ogg::File*>(file)) {
        // An Ogg stream always carries its comment header.
        auto* x = dynamic_cast<TagLib::Ogg::XiphComment*>(f->tag());
        if (!x)
            return TagSave::NoTags;
        apply(x, fields);
        return f->save() ? TagSave::Saved : TagSave::Failed;
    }
    if (auto* f = dynamic_cast<TagLib::MP4::File*>(file)) {
        if (!f->hasMP4Tag())
            return TagSave::NoTags;
        apply(f->tag(), fields);
        return f->save() ? TagSave::Saved : TagSave::Failed;
    }
    return TagSave::NoTags;
}

} // namespace tonvik
