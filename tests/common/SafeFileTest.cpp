/*
 * Checks that a save either replaces the whole file or reports why it could not, and which
 * permissions the file ends up with. saveThrough() gets a scripted save object, so that each step
 * can fail on demand; saveWholeFile() runs on real files in a temporary folder.
 */
#include "common/SafeFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tonvik;

namespace {

// A QSaveFile that fails at the step it is told to.
struct FailingSaveFile {
    // The defaults describe a save that succeeds, so a case names only the step that fails.
    bool openOk = true, shortWrite = false, flushOk = true, errorAfterFlush = false, commitOk = true;
    bool committed = false, cancelled = false;

    bool open(QIODevice::OpenMode) { return openOk; }
    // A short write gives a smaller count, not an error: 3 for the 7 bytes of "content". The
    // caller has to compare it with the size.
    qint64 write(const QByteArray& b) { return shortWrite ? b.size() / 2 : b.size(); }
    bool flush() { return flushOk; }
    QFileDevice::FileError error() const { return errorAfterFlush ? QFileDevice::WriteError : QFileDevice::NoError; }
    QString errorString() const { return QStringLiteral("No space left on device"); }
    bool commit()
    {
        committed = commitOk;
        return commitOk;
    }
    void cancelWriting() { cancelled = true; }
};

} // namespace

TEST(SafeFile, EveryFailedStepCancelsAndGivesTheReason)
{
    struct Case {
        const char* what;
        FailingSaveFile f;
        // False where there is nothing left to cancel: the file never opened, or commit() has
        // already ended the save.
        bool cancels;
    };
    // The flush that fails while commit() still says true is how Qt 6.4
    // behaves on a full disk.
    const Case cases[] = {
        {"open", {.openOk = false}, false},
        {"short write", {.shortWrite = true}, true},
        {"flush, commit would say true", {.flushOk = false}, true},
        {"error state after flush", {.errorAfterFlush = true}, true},
        {"commit", {.commitOk = false}, false},
    };
    // A copy, because the cases are const and the save changes its object.
    for (Case c : cases) {
        QString why;
        EXPECT_FALSE(saveThrough(c.f, "content", &why)) << c.what;
        EXPECT_EQ(c.f.cancelled, c.cancels) << c.what;
        if (c.cancels) {
            EXPECT_FALSE(c.f.committed) << c.what;
        }
        EXPECT_EQ(why, "No space left on device") << c.what;
    }
    FailingSaveFile fine;
    EXPECT_TRUE(saveThrough(fine, "content", nullptr));
    EXPECT_TRUE(fine.committed);
}

TEST(SafeFile, ReplacesTheFileOnlyWhenWrittenWhole)
{
    QTemporaryDir d;
    const QString p = d.path() + "/f.txt";
    ASSERT_TRUE(saveWholeFile(p, "one\n"));
    // Saving again replaces the text; it is not appended.
    ASSERT_TRUE(saveWholeFile(p, "two\n"));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "two\n");
    QString why;
    EXPECT_FALSE(saveWholeFile(d.path() + "/no/such/dir/f.txt", "x", &why));
    EXPECT_FALSE(why.isEmpty());
}

TEST(SafeFile, OwnerOnlyFilesAre0600OrStricterAsTheyWere)
{
    QTemporaryDir d;
    const QString p = d.path() + "/f.txt";
    const QByteArray name = QFile::encodeName(p);
    auto modeOf = [&] {
        struct stat st {};
        // On failure this gives 0777, a mode no case expects, so a missing file fails the check.
        return ::stat(name.constData(), &st) == 0 ? st.st_mode & 0777 : 0777u;
    };
    // The mask decides the mode of a new file: 0666 without the bits of 022 is 0644. Fixing it
    // makes the result independent of the shell.
    const mode_t oldMask = ::umask(022);
    struct Case {
        // OwnerOnly takes rights away but never adds any: 0644 becomes 0600, while 0400 stays.
        mode_t before; // 0: no file yet
        FileAccess access;
        mode_t after;
    } cases[] = {
        {0, FileAccess::OwnerOnly, 0600},    {0644, FileAccess::OwnerOnly, 0600}, {0666, FileAccess::OwnerOnly, 0600},
        {0400, FileAccess::OwnerOnly, 0400}, {0, FileAccess::Readable, 0644},
    };
    for (const Case& k : cases) {
        QFile::remove(p);
        if (k.before) {
            ASSERT_TRUE(saveWholeFile(p, "old"));
            // chmod() ignores the mask, so 0666 is set exactly.
            ASSERT_EQ(::chmod(name.constData(), k.before), 0);
        }
        EXPECT_TRUE(saveWholeFile(p, "new", nullptr, k.access));
        EXPECT_EQ(modeOf(), k.after) << std::oct << "was " << k.before;
    }
    ::umask(oldMask);
}
