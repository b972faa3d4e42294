/*
 * Builds classic skins as archives and folders in a temporary home, loads them through a test
 * player and checks the face they produce. Good skins come from the generator, which also gives
 * the expected sprite colours, while refused archives are written entry by entry with libzip. Each
 * load leaves its result in the player's configuration, face and dialogs, so loops clear the
 * messages before a load, and a refused skin is judged by what stayed in place. The fixture points
 * the cache and data folders into the temporary home before a test body runs.
 */
#include "ClassicSkinMaker.h"
#include "fakes/TestPlayer.h"
#include "skin/ClassicSkin.h"
#include "skin/ClassicSkinDrop.h"
#include "skin/FacePainter.h"
#include "skin/SkinLoader.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

#include <list>

#include <sys/stat.h>
#include <zip.h>

using namespace tonvik;
namespace gen = tonvik::wszgen;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Expected pixels are looked up from the generator, so they follow the pictures it draws.
QRgb colour(const char* sprite)
{
    return gen::spriteColour(QLatin1String(sprite)).rgb();
}

// An archive made entry by entry, for the shapes hostile archives take.
class ZipWriter {
public:
    explicit ZipWriter(const QString& path)
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    }
    zip_int64_t add(const QString& name, const QByteArray& data)
    {
        // zip_source_buffer keeps only a pointer and libzip reads it in close(), so a caller's
        // temporary has to be stored first.
        m_keep.push_back(data);
        zip_source_t* src = zip_source_buffer(m_zip, m_keep.back().constData(), zip_uint64_t(m_keep.back().size()), 0);
        return zip_file_add(m_zip, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    }
    void link(const QString& name, const QByteArray& target)
    {
        zip_int64_t i = add(name, target);
        // For Unix entries the upper 16 bits hold the file mode, so this turns a plain entry into
        // a symbolic link whose data is the target path.
        zip_file_set_external_attributes(m_zip, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    bool close() { return zip_close(m_zip) == 0; }

private:
    zip_t* m_zip;
    std::list<QByteArray> m_keep;
};

// A BMP header that claims a picture of w x h pixels, with no pixels after it.
QByteArray bmpHeader(int w, int h)
{
    QByteArray b(54, '\0');
    // Writes v with the low byte first, as BMP wants: 30000 is 0x7530 and becomes 30 75 00 00.
    auto put32 = [&b](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    // The file is just its two headers, 14 + 40 = 54 bytes, so the file size and the start of the
    // pixels are both 54.
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(w));
    put32(22, quint32(h));
    b[26] = 1;
    b[28] = 24;
    return b;
}

class ClassicSkinLoad : public ::testing::Test {
public:
    // Declared before the player, so the folder is removed only after the player has been
    // destroyed.
    QTemporaryDir home;
    fakes::TestPlayer t;
    Player& c = t.p();

    void SetUp() override
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + "/cache"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
        t.write("classic.skin", readFile(QStringLiteral(TONVIK_SOURCE_DIR "/data/classic.skin")));
        // A plain skin to fall back on: one button, nothing else.
        t.write("good.skin", "Tonvik Skin,good\r\n100,50\r\n100,50\r\n100,50\r\n,\r\n0,0,1,2,3,0,0,0\r\n"
                             "B5,1,2,3,4,0,0,P,Prefs\r\nE\r\n");
    }
    QString wsz(const gen::Variant& v, const QString& name = QStringLiteral("skin.wsz"))
    {
        QString p = home.path() + u'/' + name;
        EXPECT_TRUE(gen::writeWsz(p, v));
        return p;
    }
    // The face as the window draws it.
    QImage drawn()
    {
        QImage img(275, 116, QImage::Format_RGB32);
        QPainter p(&img);
        paintFace(p, c.face(), img.rect());
        return img;
    }
};

} // namespace

TEST_F(ClassicSkinLoad, ArchivesInEveryWildShapeAndFoldersBecomeTheClassicWindow)
{
    const struct {
        const char* what;
        gen::Variant v;
        bool folder;
    } cases[] = {
        {"flat", {}, false},
        {"inside a sub-folder", {.subFolder = true}, false},
        {"upper-case names", {.upperCase = true}, false},
        {"missing optional files", {.missingOptional = true}, false},
        {"folder", {.upperCase = true}, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        t.dialogs.messages.clear();
        QString skin;
        if (k.folder) {
            const QString dir = home.path() + QStringLiteral("/folder");
            ASSERT_TRUE(gen::writeFolder(dir, k.v));
            // A folder is named by its main bitmap, in upper case here because this case writes
            // upper-case names.
            skin = dir + QStringLiteral("/MAIN.BMP");
        } else {
            skin = wsz(k.v);
        }
        c.skin().loadSkin(skin, false);
        EXPECT_EQ(t.dialogs.messages, QStringList());
        EXPECT_EQ(c.cfg().skin, skin);
        EXPECT_EQ(c.face().winSize, QSize(275, 116));
        ASSERT_EQ(c.face().mainPicture.size(), QSize(275, 116));
        // The picture behind a slider follows its value: full volume shows volume.27, and centred
        // balance shows frame 0, so both are set before drawing.
        c.sliders().setSlider(+Slider::Volume, 1.0f);
        c.sliders().setSlider(+Slider::Balance, 0.5f);
        const QImage face = drawn();
        // Knobs are pictures of their own over the face.
        EXPECT_EQ(t.knob(Slider::Position).knob.pixel(14, 5), colour("posbar.thumb"));
        EXPECT_EQ(t.knob(Slider::Volume).knob.pixel(7, 5), colour("volume.thumb"));
        EXPECT_EQ(t.knob(Slider::Volume).rect.topLeft(), QPoint(158, 58));
        EXPECT_EQ(face.pixel(120, 63), colour("volume.27"));
        // One window pixel inside each sprite. No track has been played, so the stopped and unlit
        // sprites are expected.
        const struct {
            const char* sprite;
            int x, y;
        } at[] = {
            {"title.active", 100, 7},    {"main.vis", 60, 50},      {"cbuttons.play", 50, 97},
            {"cbuttons.eject", 147, 97}, {"posbar", 100, 77},       {"stereo.off", 253, 47},
            {"shuffle.off", 187, 96},    {"playpaus.stop", 30, 32}, {"mono.off", 225, 47},
        };
        for (const auto& a : at)
            EXPECT_EQ(face.pixel(a.x, a.y), colour(a.sprite)) << a.sprite;
        // The digit font comes from nums_ex.bmp, else numbers.bmp; the balance
        // from balance.bmp, else volume.bmp.
        const bool all = !k.v.missingOptional;
        EXPECT_TRUE(t.displayBox(Display::Time).visible);
        // Digits are 9 pixels wide in the resource picture, so digit 3 starts at 27 and the point
        // read is (31, 241).
        EXPECT_EQ(c.face().resourcePicture.pixel(4 + 9 * 3, 235 + 6),
                  colour(all ? "nums_ex.digit3" : "numbers.digit3"));
        EXPECT_EQ(face.pixel(182, 63), colour(all ? "balance.0" : "volume.0"));
        EXPECT_TRUE(t.knob(Slider::Balance).visible);
        // region.txt: title bar and body, the rows between cut away.
        EXPECT_EQ(c.face().hasShape, all);
        if (all) {
            EXPECT_TRUE(c.face().shape.contains(QPoint(100, 7)));
            EXPECT_FALSE(c.face().shape.contains(QPoint(100, 15)));
            EXPECT_TRUE(c.face().shape.contains(QPoint(100, 60)));
        }
        // A pressed transport button shows cbuttons' pressed row.
        c.buttons().buttonDown(12);
        // src is the button's place in the resource picture; after copy() the point (11, 9) counts
        // from the button's own corner.
        EXPECT_EQ(c.face().resourcePicture.copy(c.face().pressedButton.src).pixel(11, 9),
                  colour("cbuttons.play.pressed"));
        c.buttons().leaveButtons();
    }
}

TEST_F(ClassicSkinLoad, ArchivesAreUnpackedIntoTheCacheOnly)
{
    const QString skin = wsz({.subFolder = true});
    c.skin().loadSkin(skin, false);
    ASSERT_EQ(t.dialogs.messages, QStringList());
    // Files only: the cache folder shares this home and may exist, but a picture unpacked next to
    // the archive would lengthen the list.
    QStringList beside = QDir(home.path()).entryList(QDir::Files);
    EXPECT_EQ(beside, QStringList{"skin.wsz"});
    const QString cache = ClassicSkin::cacheFolder();
    EXPECT_TRUE(cache.startsWith(home.path() + "/cache/"));
    QStringList unpacked;
    for (QDirIterator it(cache, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        unpacked << QFileInfo(it.next()).fileName();
    EXPECT_TRUE(unpacked.contains("main.bmp"));
    EXPECT_TRUE(unpacked.contains("region.txt"));
    // A second archive replaces the first in the cache.
    c.skin().loadSkin(wsz({}, "other.wsz"), false);
    // One folder per archive is expected, so a count of 1 after two loads shows the first was
    // removed.
    EXPECT_EQ(QDir(cache).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

// The files are all made first, then tried one by one over good.skin. A refusal gives exactly one
// message with its reason and changes neither the configured skin nor the face.
TEST_F(ClassicSkinLoad, HostileArchivesAreRefusedAndTheOldSkinStays)
{
    const QString dir = home.path() + u'/';
    QByteArray mainBmp;
    {
        QBuffer b(&mainBmp);
        b.open(QIODevice::WriteOnly);
        // A readable main bitmap, so that an archive carrying it is refused for its one bad entry
        // and not for lacking main.bmp.
        gen::bitmaps().at("main.bmp").save(&b, "BMP");
    }
    struct Case {
        const char* what;
        QString file;
        const char* reason;
    };
    std::vector<Case> cases;
    auto make = [&](const char* what, const char* reason, auto fill) {
        const QString p = dir + QString::fromLatin1(what).replace(u' ', u'_') + ".wsz";
        ZipWriter z(p);
        fill(z);
        EXPECT_TRUE(z.close()) << what;
        cases.push_back({what, p, reason});
    };
    make("zip bomb", "more than 64 MB", [&](ZipWriter& z) {
        z.add("main.bmp", mainBmp);
        // 70 MB of zeros deflate to a small file, well under the 20 MB limit on archives, so only
        // the unpacked size can give this case away.
        z.add("text.bmp", QByteArray(70 * 1024 * 1024, '\0'));
    });
    make("parent names", "outside the skin", [&](ZipWriter& z) { z.add("../main.bmp", mainBmp); });
    make("absolute names", "outside the skin", [&](ZipWriter& z) {
        z.add("main.bmp", mainBmp);
        z.add("/tmp/tonvik-evil.txt", "x");
    });
    make("a link", "link", [&](ZipWriter& z) {
        z.add("main.bmp", mainBmp);
        z.link("region.txt", "/etc/passwd");
    });
    make("ten thousand entries", "more than 200 entries", [&](ZipWriter& z) {
        z.add("main.bmp", mainBmp);
        for (int i = 0; i < 10000; ++i)
            z.add(QStringLiteral("f%1.txt").arg(i), "x");
    });
    // The entry is 54 bytes long but claims 900 million pixels, about 2.7 GB at 24 bits, so the
    // expected reason is the claimed size and not the length of the data.
    make("a huge bitmap header", "larger than 4096", [&](ZipWriter& z) { z.add("main.bmp", bmpHeader(30000, 30000)); });
    make("no main bitmap", "no main.bmp", [&](ZipWriter& z) { z.add("readme.txt", "hello"); });
    {
        const QByteArray whole = readFile(wsz({}, "whole.wsz"));
        QFile f(dir + "truncated.wsz");
        f.open(QIODevice::WriteOnly);
        // A zip keeps its directory at the end, so the first half has none and cannot be opened as
        // an archive.
        f.write(whole.left(whole.size() / 2));
        f.close();
        cases.push_back({"truncated", dir + "truncated.wsz", "zip"});
    }
    {
        QFile f(dir + "big.wsz");
        f.open(QIODevice::WriteOnly);
        // resize() gives the length without writing contents. The file is no zip either, so the
        // expected reason holds only if the size is checked first.
        f.resize(21 * 1024 * 1024);
        cases.push_back({"over 20 MB", dir + "big.wsz", "20 MB"});
    }
    {
        QFile f(dir + "text.wsz");
        f.open(QIODevice::WriteOnly);
        f.write("this is not an archive");
        cases.push_back({"not a zip", dir + "text.wsz", "zip"});
    }

    c.skin().loadSkin("good.skin", false);
    ASSERT_TRUE(t.button(Command::Preferences).visible);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        t.dialogs.messages.clear();
        c.skin().loadSkin(k.file, false);
        ASSERT_EQ(t.dialogs.messages.size(), 1);
        EXPECT_TRUE(t.dialogs.messages[0].startsWith("This classic skin cannot be used"))
            << t.dialogs.messages[0].toStdString();
        EXPECT_TRUE(t.dialogs.messages[0].contains(QLatin1String(k.reason))) << t.dialogs.messages[0].toStdString();
        EXPECT_EQ(c.cfg().skin, t.path("good.skin"));
        EXPECT_TRUE(t.button(Command::Preferences).visible);
        EXPECT_EQ(c.face().winSize, QSize(100, 50));
    }
    EXPECT_FALSE(QFile::exists(home.path() + "/main.bmp"));
    EXPECT_FALSE(QFile::exists("/tmp/tonvik-evil.txt"));
    // Either there is no cache folder or it has no subfolder: refused archives leave nothing half
    // unpacked behind.
    EXPECT_FALSE(QDir(ClassicSkin::cacheFolder()).exists() &&
                 !QDir(ClassicSkin::cacheFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ClassicSkinLoad, DroppedSkinLoadsAndAKeptCopyIsWhatIsRemembered)
{
    const QString skin = wsz({}, "Dropped.wsz");
    // A song, or two skins at once, is not taken; the drops taken below are of a single skin.
    EXPECT_FALSE(ClassicSkinDrop(c.skin(), t.dialogs, c.config()).take({t.write("song.mp3", "x")}));
    EXPECT_FALSE(ClassicSkinDrop(c.skin(), t.dialogs, c.config()).take({skin, skin}));

    t.dialogs.yes = true;
    ASSERT_TRUE(ClassicSkinDrop(c.skin(), t.dialogs, c.config()).take({skin}));
    EXPECT_EQ(t.dialogs.questions.size(), 1);
    const QString kept = ClassicSkin::userFolder() + "Dropped.wsz";
    EXPECT_EQ(c.cfg().skin, kept);
    EXPECT_EQ(readFile(kept), readFile(skin));
    EXPECT_EQ(c.face().winSize, QSize(275, 116));

    // From the skin folder itself nothing is asked; a name taken gets a number.
    t.dialogs.questions.clear();
    ASSERT_TRUE(ClassicSkinDrop(c.skin(), t.dialogs, c.config()).take({kept}));
    EXPECT_TRUE(t.dialogs.questions.isEmpty());
    // Called directly, keepCopy() still writes the file, which is why the list below holds Dropped
    // (2).wsz as well.
    EXPECT_EQ(ClassicSkinDrop::keepCopy(skin, ClassicSkin::userFolder()),
              ClassicSkin::userFolder() + "Dropped (2).wsz");

    // A folder dropped as itself; the list then shows both.
    const QString folder = home.path() + "/Folder Skin";
    ASSERT_TRUE(gen::writeFolder(folder, {}));
    ASSERT_TRUE(ClassicSkinDrop(c.skin(), t.dialogs, c.config()).take({folder}));
    EXPECT_EQ(c.cfg().skin, ClassicSkin::userFolder() + "Folder Skin/main.bmp");
    const QStringList found = ClassicSkin::find({ClassicSkin::userFolder()});
    EXPECT_EQ(found,
              (QStringList{ClassicSkin::userFolder() + "Dropped.wsz", ClassicSkin::userFolder() + "Dropped (2).wsz",
                           ClassicSkin::userFolder() + "Folder Skin/main.bmp"}));
    // (30, 25) is half of (60, 50), the point that shows main.vis on the full-size face.
    for (const QString& s : found)
        EXPECT_EQ(ClassicSkin::thumbnail(s).pixel(30, 25), colour("main.vis")) << s.toStdString();
}
