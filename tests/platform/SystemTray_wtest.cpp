#include "platform/SystemTray.h"

#include <QPixmap>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

// The offscreen platform has no notification area: the add must fail rather than report an
// icon nobody can see, so that the program knows it has no way back through the tray.
TEST(SystemTray, WithoutANotificationAreaTheAddFails)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    SystemTray tray;
    EXPECT_FALSE(tray.available());
    QPixmap pm(16, 16);
    pm.fill(Qt::blue);
    Tray::Data d;
    d.flags = Tray::Icon | Tray::Tip;
    d.icon = QIcon(pm);
    d.tip = QStringLiteral("Talentra Pro v5.0");
    EXPECT_FALSE(tray.notify(Tray::Cmd::Add, d));
    EXPECT_FALSE(tray.notify(Tray::Cmd::Modify, d)) << "nothing was added";
    EXPECT_TRUE(tray.notify(Tray::Cmd::Delete, d));
}
