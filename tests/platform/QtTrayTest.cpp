#include "platform/QtTray.h"

#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

QStringList g_logged;

void keep(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_logged << text;
}

} // namespace

// A desktop without a tray (no XEmbed tray, no StatusNotifierItem host: the
// offscreen platform takes the same path as a Wayland session without one):
// no icon, no warning, the window may not hide, and the menu still opens.
TEST(QtTray, WithoutATrayAddsNoIconAndLogsNothing)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tonvik-no-bus");
    g_logged.clear();
    QtTray tray;
    QtMessageHandler before = qInstallMessageHandler(keep);
    EXPECT_FALSE(tray.add(QStringLiteral("Tonvik Pro"), {{QStringLiteral("Play"), 1}}));
    QApplication::processEvents();
    EXPECT_FALSE(tray.available());
    qInstallMessageHandler(before);
    EXPECT_TRUE(g_logged.isEmpty()) << g_logged.join(QLatin1Char('\n')).toStdString();

    // The offscreen platform has its own words about popups: not counted.
    tray.popupMenu(QPoint(10, 10));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 1);
    menu->close();
}
