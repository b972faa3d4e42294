#include "platform/QtLauncher.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tonvik;

TEST(QtLauncher, LinksOpenAsAddressesAndOtherTextsAsDocuments)
{
    EXPECT_EQ(QtLauncher::targetUrl("https://example.org/a?b=1").toString(), "https://example.org/a?b=1");
    EXPECT_EQ(QtLauncher::targetUrl("www.example.org/skins").toString(), "http://www.example.org/skins");
    EXPECT_EQ(QtLauncher::targetUrl("mailto:me@example.org").scheme(), "mailto");
    EXPECT_EQ(QtLauncher::targetUrl("/home/me/read me.txt").toLocalFile(), "/home/me/read me.txt");
    // The drive letter parses like a one-letter URL scheme, but must still give a file.
    EXPECT_EQ(QtLauncher::targetUrl("C:/skins/x.txt").scheme(), "file");
    EXPECT_EQ(QtLauncher::targetUrl("notes.txt").toLocalFile(), QDir::current().absoluteFilePath("notes.txt"));
}
