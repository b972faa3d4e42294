// Writing the fields the user changed into a file's own tags, and nothing else.
#include "mediainfo/TagFile.h"
#include "mediainfo/TagLibText.h"

#include <taglib/apetag.h>
#include <taglib/commentsframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4atom.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/oggfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <QStringList>

#include <utility>

namespace tonvik {

using namespace taglibtext;

namespace {

// Numbers as the tags write them: "04" is 4; "" when there is none.
QString number(const QString& s)
{
    // toUInt refuses a minus sign, letters and an empty text, and zero counts as no number: "04"
    // gives "4", while "0", "-3" and "A1" give "".
    bool ok = false;
    const unsigned n = s.trimmed().toUInt(&ok);
    return ok && n > 0 ? QString::number(n) : QString();
}

// A lone "0" counts as an empty box, so the callers remove the date; other text passes through
// trimmed, and "2004-05-01" stays whole.
QString cleared(const QString& s)
{
    const QString t = s.trimmed();
    return t == u"0" ? QString() : t;
}

// ID3v2: the frame's own text changes, so its place and the others stay.
void setText(TagLib::ID3v2::Tag* t, const char* id, const QString& text)
{
    const TagLib::ID3v2::FrameList& list = t->frameListMap()[id];
    if (text.isEmpty()) {
        t->removeFrames(id);
        return;
    }
    if (!list.isEmpty()) {
        list.front()->setText(tagString(text));
        return;
    }
    // The tag owns the frame once addFrame has taken it, so nothing here deletes it.
    auto* f = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::UTF8);
    f->setText(tagString(text));
    t->addFrame(f);
}

// Edits the first COMM frame without a description, the same one id3v2Comment reads. Comments with
// a description are passed over and survive the edit.
void setComment(TagLib::ID3v2::Tag* t, const QString& text)
{
    for (TagLib::ID3v2::Frame* f : t->frameListMap()["COMM"]) {
        auto* c = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(f);
        if (!c || !c->description().isEmpty())
            continue;
        if (text.isEmpty())
            t->removeFrame(c);
        else
            c->setText(tagString(text));
        // Stopping at the first match also protects the loop: removeFrame has just changed the
        // list being walked, and another step would use a dead iterator.
        return;
    }
    if (text.isEmpty())
        return;
    auto* c = new TagLib::ID3v2::CommentsFrame(TagLib::String::UTF8);
    // An ID3v2 comment carries a three-letter language code. The description stays empty, so the
    // next read or edit finds this frame again.
    c->setLanguage("eng");
    c->setText(tagString(text));
    t->addFrame(c);
}

QString id3v2Text(TagLib::ID3v2::Tag* t, const char* id)
{
    const TagLib::ID3v2::FrameList& list = t->frameListMap()[id];
    return list.isEmpty() ? QString() : q(list.front()->toString());
}

// An unset field in e leaves its frame alone, while a set but blank one reaches the setter as ""
// and removes it. The edit functions for the other tag types tell unset from blank in the same
// way.
void editId3v2(TagLib::ID3v2::Tag* t, const TagEdits& e)
{
    if (e.title)
        setText(t, "TIT2", e.title->trimmed());
    if (e.artist)
        setText(t, "TPE1", e.artist->trimmed());
    if (e.album)
        setText(t, "TALB", e.album->trimmed());
    if (e.genre)
        setText(t, "TCON", e.genre->trimmed());
    if (e.date)
        setText(t, "TDRC", cleared(*e.date)); // a 2.3 tag gets TYER (and TDAT) from it on save
    // The old text is read before it is replaced, as it may hold the total: a typed "5" over
    // "3/12" becomes "5/12".
    if (e.track)
        setText(t, "TRCK", editedTrack(id3v2Text(t, "TRCK"), *e.track));
    if (e.comment)
        setComment(t, e.comment->trimmed());
}

// The true passed to addField makes it replace, so a key that had several values ends up with the
// one new value.
void setField(TagLib::Ogg::XiphComment* x, const char* key, const QString& text)
{
    if (text.isEmpty())
        x->removeFields(key);
    else
        x->addField(key, tagString(text), true);
}

void editXiph(TagLib::Ogg::XiphComment* x, const TagEdits& e)
{
    if (e.title)
        setField(x, "TITLE", e.title->trimmed());
    if (e.artist)
        setField(x, "ARTIST", e.artist->trimmed());
    if (e.album)
        setField(x, "ALBUM", e.album->trimmed());
    if (e.genre)
        setField(x, "GENRE", e.genre->trimmed());
    if (e.date)
        setField(x, "DATE", cleared(*e.date));
    if (e.track) {
        // Just the first TRACKNUMBER is asked for an old total; without one, old stays empty and
        // the typed number stands alone.
        const auto& map = x->fieldListMap();
        const QString old =
            map.contains("TRACKNUMBER") && !map["TRACKNUMBER"].isEmpty() ? q(map["TRACKNUMBER"].front()) : QString();
        setField(x, "TRACKNUMBER", editedTrack(old, *e.track));
    }
    if (e.comment)
        x->setComment(tagString(e.comment->trimmed())); // DESCRIPTION where the file uses it, else COMMENT
}

void setItem(TagLib::MP4::Tag* t, const char* key, const QString& text)
{
    if (text.isEmpty())
        t->removeItem(key);
    else
        t->setItem(key, TagLib::StringList(tagString(text)));
}

void editMp4(TagLib::MP4::Tag* t, const TagEdits& e)
{
    // The octal \251 is the byte 0xA9 that starts these MP4 keys. An octal escape ends after three
    // digits, so the letters behind it stay letters; a hex escape would swallow the "a" of "alb".
    if (e.title)
        setItem(t, "\251nam", e.title->trimmed());
    if (e.artist)
        setItem(t, "\251ART", e.artist->trimmed());
    if (e.album)
        setItem(t, "\251alb", e.album->trimmed());
    if (e.comment)
        setItem(t, "\251cmt", e.comment->trimmed());
    if (e.date)
        setItem(t, "\251day", cleared(*e.date));
    if (e.genre) {
        t->removeItem("gnre"); // the numbered genre would stand beside the new text
        setItem(t, "\251gen", e.genre->trimmed());
    }
    if (e.track) {
        // trkn holds a pair of numbers, not text, so it is spelled out for editedTrack and split
        // again afterwards. A total of 0 means none: {3, 12} becomes "3/12", {3, 0} becomes "3"
        // and a missing item "".
        const TagLib::MP4::Item old = t->item("trkn");
        const TagLib::MP4::Item::IntPair was = old.isValid() ? old.toIntPair() : TagLib::MP4::Item::IntPair{0, 0};
        const QString oldText = was.first > 0 ? QString::number(was.first) +
                                                    (was.second > 0 ? u'/' + QString::number(was.second) : QString())
                                              : QString();
        const QStringList parts = editedTrack(oldText, *e.track).split(u'/');
        // value() yields an empty string for a part that is not there, and toInt makes 0 of it:
        // "5" gives track 5 with total 0, and an emptied track gives 0, which removes the item.
        const int n = parts.value(0).toInt(), total = parts.value(1).toInt();
        if (n <= 0)
            t->removeItem("trkn");
        else
            t->setItem("trkn", TagLib::MP4::Item(n, total));
    }
}

void editInfo(TagLib::RIFF::Info::Tag* t, const TagEdits& e)
{
    // TagLib's setFieldText drops the field when the text is empty, so this setter needs no
    // removal branch.
    auto set = [t](const char* id, const QString& text) { t->setFieldText(id, tagString(text)); };
    if (e.title)
        set("INAM", e.title->trimmed());
    if (e.artist)
        set("IART", e.artist->trimmed());
    if (e.album)
        set("IPRD", e.album->trimmed());
    if (e.comment)
        set("ICMT", e.comment->trimmed());
    if (e.genre)
        set("IGNR", e.genre->trimmed());
    if (e.date)
        set("ICRD", cleared(*e.date));
    // IPRT is the field TagLib itself uses for the track of an INFO tag, so a later read through
    // track() finds it.
    if (e.track)
        set("IPRT", editedTrack(q(t->fieldText("IPRT")), *e.track));
}

void editApe(TagLib::APE::Tag* t, const TagEdits& e)
{
    // addValue appends to an item unless told to replace, hence the true; otherwise the old title
    // would stay beside the new one.
    auto set = [t](const char* key, const QString& text) {
        if (text.isEmpty())
            t->removeItem(key);
        else
            t->addValue(key, tagString(text), true);
    };
    if (e.title)
        set("TITLE", e.title->trimmed());
    if (e.artist)
        set("ARTIST", e.artist->trimmed());
    if (e.album)
        set("ALBUM", e.album->trimmed());
    if (e.comment)
        set("COMMENT", e.comment->trimmed());
    if (e.genre)
        set("GENRE", e.genre->trimmed());
    if (e.date)
        set("YEAR", cleared(*e.date));
    if (e.track) {
        // TagLib keeps the keys of this map in upper case, so the lookup must use upper case too.
        const auto& items = t->itemListMap();
        const QString old = items.contains("TRACK") ? q(items["TRACK"].toString()) : QString();
        set("TRACK", editedTrack(old, *e.track));
    }
}

TagLib::ID3v2::Version versionOf(TagLib::ID3v2::Tag* t)
{
    // 2.3 stays 2.3 for older players; 2.2 cannot be written and becomes 2.4.
    return t->header()->majorVersion() == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4;
}

// A tag that grows makes TagLib rewrite every chunk offset, trusting each
// table's count of entries and each atom's length: a table past the end of
// its atom or the file has it write on, four or eight bytes at a time, until
// the size cap stops it.
bool chunkTablesFit(TagLib::MP4::File* f)
{
    TagLib::MP4::Atoms atoms(f);
    TagLib::MP4::Atom* moov = atoms.find("moov");
    if (!moov)
        return true;
    const long fileLength = f->length();
    // Each stco entry is a 32-bit offset of four bytes, each co64 entry a 64-bit one of eight.
    for (const auto& [kind, entry] : {std::pair{"stco", 4ULL}, std::pair{"co64", 8ULL}}) {
        for (const TagLib::MP4::Atom* a : moov->findall(kind, true)) {
            // A table takes at least 16 bytes: 8 of atom header, 4 of version and flags, 4 for the
            // count. The offset is subtracted from the file length rather than added to the
            // atom's, so a huge length cannot overflow the sum.
            if (a->length < 16 || a->offset < 0 || a->length > fileLength - a->offset)
                return false;
            // Twelve bytes in, past header, version and flags, stands the count. An atom of length
            // 416 has 400 bytes for entries, enough for 100 in stco or 50 in co64. The product is
            // taken in 64 bits, so no 32-bit count can wrap it.
            f->seek(a->offset + 12);
            const unsigned long long count = f->readBlock(4).toUInt();
            if (count * entry > static_cast<unsigned long long>(a->length - 16))
                return false;
        }
    }
    return true;
}

// A save into the existing tag pads it out to the length that the ilst atom
// and the free atoms beside it claim: a claim past its parent or the file has
// TagLib build that much padding in memory, gigabytes for a 1 kB file.
bool tagAtomsFit(TagLib::MP4::File* f)
{
    TagLib::MP4::Atoms atoms(f);
    const TagLib::MP4::AtomList path = atoms.path("moov", "udta", "meta", "ilst");
    if (path.size() != 4)
        return true;
    // Eight bytes is a plain atom header. The atom must start in the range and end within it:
    // between 100 and 500, one at offset 300 may be at most 200 long.
    const auto within = [](const TagLib::MP4::Atom* a, long long start, long long end) {
        return a->length >= 8 && a->offset >= start && a->length <= end - a->offset;
    };
    // The range begins as the whole file and narrows to each atom on the path, so every level is
    // measured against its parent.
    long long start = 0, end = f->length();
    for (const TagLib::MP4::Atom* a : path) {
        if (!within(a, start, end))
            return false;
        start = a->offset;
        end = static_cast<long long>(a->offset) + a->length;
    }
    const TagLib::MP4::Atom* meta = path[2];
    // Free atoms beside ilst are children of meta too, so all its children are checked and not
    // just the one on the path.
    for (const TagLib::MP4::Atom* a : meta->children) {
        if (!within(a, meta->offset, static_cast<long long>(meta->offset) + meta->length))
            return false;
    }
    return true;
}

} // namespace

// Joins the typed track with the total in the old text. A typed slash makes the input the whole
// answer: "5/10" sets a new total, "5/" drops it, and "/10" gives "" as a total needs a track.
// Without a slash the old total is kept. The result "" tells the callers to remove the field.
QString editedTrack(const QString& old, const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.contains(u'/')) {
        // The second section runs to the end of the text, so "3/12/5" leaves "12/5", which is no
        // number, and the result is "3".
        const QString n = number(t.section(u'/', 0, 0)), total = number(t.section(u'/', 1));
        return n.isEmpty() ? QString() : total.isEmpty() ? n : n + u'/' + total;
    }
    const QString n = number(t);
    if (n.isEmpty())
        return {};
    const QString total = old.contains(u'/') ? number(old.section(u'/', 1)) : QString();
    return total.isEmpty() ? n : n + u'/' + total;
}

// Finds the container type by casting, edits the tags that type carries and saves once; unset
// edits change nothing. The stream stays the caller's and must outlive the call.
TagSave saveTagEdits(TagLib::IOStream& stream, const TagEdits& e)
{
    silenceTagLib();
    TagLib::FileRef ref(&stream, false);
    TagLib::File* file = ref.file();
    if (ref.isNull() || !file || !file->isValid())
        return TagSave::Failed;
    if (file->readOnly())
        return TagSave::Failed;

    if (auto* f = dynamic_cast<TagLib::MPEG::File*>(file)) {
        if (!f->hasID3v2Tag())
            return TagSave::NotWritable; // its tag is ID3v1, written apart
        // The mask names just the tags edited here. StripNone keeps the others in the file, and
        // DoNotDuplicate stops TagLib from copying fields between ID3v1 and ID3v2.
        int tags = 0;
        auto version = TagLib::ID3v2::v4;
        if (f->hasID3v2Tag()) {
            editId3v2(f->ID3v2Tag(), e);
            version = versionOf(f->ID3v2Tag());
            tags |= TagLib::MPEG::File::ID3v2;
        }
        if (f->hasAPETag()) {
            editApe(f->APETag(), e);
            tags |= TagLib::MPEG::File::APE;
        }
        return f->save(tags, TagLib::File::StripNone, version, TagLib::File::DoNotDuplicate) ? TagSave::Saved
                                                                                             : TagSave::Failed;
    }
    if (auto* f = dynamic_cast<TagLib::FLAC::File*>(file)) {
        // With neither tag a new Xiph comment is created; with both, both are edited so that they
        // agree on the changed fields.
        if (f->hasXiphComment() || !f->hasID3v2Tag())
            editXiph(f->xiphComment(true), e);
        if (f->hasID3v2Tag())
            editId3v2(f->ID3v2Tag(), e);
        return f->save() ? TagSave::Saved : TagSave::Failed;
    }
    // TagLib derives Ogg FLAC from Ogg::File, not from FLAC::File, so it is handled here together
    // with Vorbis, Opus and Speex.
    if (auto* f = dynamic_cast<TagLib::Ogg::File*>(file)) {
        auto* x = dynamic_cast<TagLib::Ogg::XiphComment*>(f->tag());
        if (!x)
            return TagSave::NotWritable;
        editXiph(x, e);
        return f->save() ? TagSave::Saved : TagSave::Failed;
    }
    if (auto* f = dynamic_cast<TagLib::MP4::File*>(file)) {
        if (!f->tag())
            return TagSave::NotWritable;
        // Both checks must run before save, which is what moves chunk offsets and pads the tag.
        // The two results let the caller tell broken audio tables from a broken tag.
        if (!chunkTablesFit(f))
            return TagSave::Damaged;
        if (!tagAtomsFit(f))
            return TagSave::TagDamaged;
        editMp4(f->tag(), e);
        return f->save() ? TagSave::Saved : TagSave::Failed;
    }
    if (auto* f = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) {
        // The chunks the file has; a WAV with neither gets both, as other programs read one or the other.
        const bool info = f->hasInfoTag() || !f->hasID3v2Tag(), id3 = f->hasID3v2Tag() || !f->hasInfoTag();
        int tags = 0;
        // 2.4 applies to a newly made ID3v2 tag; an existing one sets its own version below.
        auto version = TagLib::ID3v2::v4;
        if (info) {
            editInfo(f->InfoTag(), e);
            tags |= TagLib::RIFF::WAV::File::Info;
        }
        if (id3) {
            if (f->hasID3v2Tag())
                version = versionOf(f->ID3v2Tag());
            editId3v2(f->ID3v2Tag(), e);
            tags |= TagLib::RIFF::WAV::File::ID3v2;
        }
        return f->save(TagLib::RIFF::WAV::File::TagTypes(tags), TagLib::File::StripNone, version) ? TagSave::Saved
                                                                                                  : TagSave::Failed;
    }
    // Types without a branch above, such as ASF or WavPack, end here unchanged.
    return TagSave::NotWritable;
}

} // namespace tonvik
