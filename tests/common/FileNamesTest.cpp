/*
 * Checks that file names survive as exact bytes even when they are not valid UTF-8.
 * decodeFileName() turns bytes into a QString that encodeFileName() can turn back, while
 * shownFileName() gives the readable form, which is for display only. The second test takes one
 * such name through a real file: finding, listing, opening, dropping and the way to a URL and
 * back.
 */
#include "common/DropList.h"
#include "common/FileNames.h"
#include "common/Paths.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace tonvik;

TEST(FileNames, EveryByteStringComesBackAsItWentIn)
{
    struct Case {
        QByteArray bytes;
        bool raw;      // holds bytes that are not UTF-8
        // Bytes that are not part of valid UTF-8 are shown as in Windows-1252, one character each:
        // 0x80 as the euro sign, 0x82 as a low quote. 0x90 has no character there and stays
        // U+0090.
        QString shown; // as a person reads it
    } cases[] = {
        {"Caf\xe9 del Mar.ogg", true, QString::fromUtf8("Caf\u00e9 del Mar.ogg")},
        {"Caf\xc3\xa9.ogg", false, QString::fromUtf8("Caf\u00e9.ogg")},
        {"\xf0\x9f\x8e\xb5\xe9.mp3", true, QString::fromUtf8("\U0001F3B5\u00e9.mp3")}, // a pair, then a byte
        {"\x80\x9f\xff.wav", true, QString::fromUtf8("\u20ac\u0178\u00ff.wav")},
        {"cut \xe2\x82", true, QString::fromUtf8("cut \u00e2\u201a")},
        {"overlong \xc0\xaf", true, QString::fromUtf8("overlong \u00c0\u00af")},
        {"surrogate \xed\xa0\x80", true, QString::fromUtf8("surrogate \u00ed\u00a0\u20ac")},
        {"past U+10FFFF \xf4\x90\x80\x80", true, QString::fromUtf8("past U+10FFFF \u00f4\u0090\u20ac\u20ac")},
        {"plain", false, "plain"},
        {"", false, ""},
    };
    for (const Case& k : cases) {
        const QString name = decodeFileName(k.bytes);
        EXPECT_EQ(encodeFileName(name), k.bytes) << k.bytes.toHex().constData();
        EXPECT_EQ(hasRawBytes(name), k.raw) << k.bytes.toHex().constData();
        EXPECT_EQ(shownFileName(name), k.shown) << k.bytes.toHex().constData();
        // A valid name is decoded to the ordinary string, so it can be compared with text from
        // elsewhere.
        if (!k.raw) {
            EXPECT_EQ(name, QString::fromUtf8(k.bytes));
        }
        const char* argv[] = {"tonvikpro", k.bytes.constData()};
        EXPECT_EQ(programArguments(2, argv).value(1), name);
    }
    // The lossy decoding this replaces.
    EXPECT_NE(QFile::encodeName(QFile::decodeName("Caf\xe9")), QByteArray("Caf\xe9"));
}

TEST(FileNames, FilesNamedInAnOlderEncodingAreFoundListedOpenedAndDropped)
{
    QTemporaryDir dir;
    const QByteArray raw = QFile::encodeName(dir.path()) + "/Caf\xe9 del Mar.ogg";
    // The file is made with plain system calls, so its name on disk holds the lone 0xE9 byte
    // whatever the functions under test do.
    const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "abc", 3), 3);
    ::close(fd);
    const QString path = decodeFileName(raw);

    EXPECT_TRUE(fileExists(path));
    EXPECT_TRUE(isRegularFile(path));
    // Only the ASCII letters change case here; the raw byte is the same in both names.
    EXPECT_EQ(findNoCase(decodeFileName(QFile::encodeName(dir.path()) + "/CAF\xe9 DEL MAR.OGG")), path);
    QStringList names, paths;
    scanDir(dir.path(), names, paths, "OGG", false);
    EXPECT_EQ(paths, QStringList{path});
    // The listed name is the readable form without its extension, while the path keeps the form
    // that leads back to the file.
    EXPECT_EQ(names, QStringList{QString::fromUtf8("Caf\u00e9 del Mar")});
    QFile f;
    ASSERT_TRUE(openFile(f, path, QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "abc");

    QMimeData drop;
    // The bytes are percent-encoded as they are, so 0xE9 becomes %E9 and not the two bytes of
    // UTF-8. The slashes stay, and the line ends in CR LF as the list format asks.
    drop.setData("text/uri-list", "file://" + raw.toPercentEncoding("/") + "\r\n");
    EXPECT_EQ(localFiles(&drop), QStringList{path});
    EXPECT_EQ(fileUrl(path), "file://" + QString::fromLatin1(raw.toPercentEncoding("/")));
    EXPECT_EQ(localPathFromUrl(QUrl(fileUrl(path))), path);
}
