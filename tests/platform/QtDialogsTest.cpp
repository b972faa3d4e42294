/*
 * Checks how file dialogs and message boxes are prepared and which window a message belongs to.
 * The first two tests pass unshown dialogs through the static helpers and read the resulting
 * properties, so they need no user. The last shows real windows and depends on focus, so it skips
 * itself where the display gives none.
 */
#include "platform/QtDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tonvik;

// The dialogs are only set up here, never shown.
TEST(QtDialogs, SaveNeverAsksAboutOverwritingAndOffersBothLetterCases)
{
    FileQuestion q{QStringLiteral("Save Playlist"), QStringLiteral("MP3 Playlists (*.M3U)|*.M3U"), 1, QString(),
                   QString()};
    QFileDialog save;
    QStringList filters = QtDialogs::setUp(save, q, true);
    EXPECT_TRUE(save.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(save.windowTitle(), "Save Playlist");
    ASSERT_EQ(filters.size(), 1);
    // The question names only *.M3U; the lower-case pattern must be added, because file name
    // matching can be case-sensitive.
    EXPECT_TRUE(filters[0].endsWith("(*.M3U *.m3u)")) << filters[0].toStdString();

    QFileDialog open;
    QtDialogs::setUp(open, q, false);
    EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFile);
}

TEST(QtDialogs, ShortMessageBoxLeavesRoomForItsTitle)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tonvik Pro"), QStringLiteral("Tag Updated!"), QMessageBox::Ok);
    const int before = box.sizeHint().width();
    QtDialogs::fitTitle(box);
    const int title = box.fontMetrics().horizontalAdvance(box.windowTitle());
    // The room asked for is the title's own text width plus 160 pixels, measured in the box's
    // font.
    EXPECT_GE(box.sizeHint().width(), title + 160) << "was " << before;

    // 300 letters make the box wider than its title needs, so fitTitle must act as a minimum and
    // change nothing.
    QMessageBox wide(QMessageBox::NoIcon, QStringLiteral("Tonvik Pro"), QString(300, u'x'), QMessageBox::Ok);
    const int natural = wide.sizeHint().width();
    QtDialogs::fitTitle(wide);
    EXPECT_EQ(wide.sizeHint().width(), natural) << "a long message keeps its own width";
}

TEST(QtDialogs, AMessageStandsOverTheWindowInUseElseOverTheMainWindow)
{
    QWidget main(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    QWidget info(nullptr, Qt::Window);
    QtDialogs dialogs;
    dialogs.setParent(&main);
    main.show();
    info.show();
    auto parentOfMessage = [&dialogs] {
        QWidget* parent = nullptr;
        // Queued before message() is called, since that call returns only once the box is closed.
        // The timer fires while the box is up, notes its parent and closes it.
        QTimer::singleShot(0, [&parent] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                parent = box->parentWidget();
                box->close();
            }
        });
        dialogs.message(QStringLiteral("Tag Updated!"), QString());
        return parent;
    };
    info.activateWindow();
    if (!QTest::qWaitForWindowActive(&info))
        GTEST_SKIP() << "this display gives no window the focus";
    EXPECT_EQ(parentOfMessage(), &info) << "the window the user works in";
    // Hidden so that it can no longer be the window in use, which leaves the main window as the
    // parent.
    info.hide();
    main.activateWindow();
    EXPECT_EQ(parentOfMessage(), &main);
}
