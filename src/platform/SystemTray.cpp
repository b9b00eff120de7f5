/*
 * Implements Tray over one owned QSystemTrayIcon. Activation reasons become Click values, and
 * notify turns Add, Modify and Delete into showing, updating and hiding that icon.
 */
#include "SystemTray.h"

#include <QSystemTrayIcon>

SystemTray::SystemTray(QObject* parent) : Tray(parent), m_icon(std::make_unique<QSystemTrayIcon>())
{
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        switch (r) {
        case QSystemTrayIcon::Trigger: emit clicked(Click::Left); break;
        case QSystemTrayIcon::Context: emit clicked(Click::Right); break;
        case QSystemTrayIcon::DoubleClick: emit clicked(Click::Double); break;
        default: emit clicked(Click::Other); break;
        }
    });
}

SystemTray::~SystemTray() = default;

bool SystemTray::available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool SystemTray::notify(Cmd cmd, const Data& data)
{
    // Delete ignores the data and always succeeds.
    if (cmd == Cmd::Delete) {
        m_icon->hide();
        return true;
    }
    // Modify works only on a shown icon; the data is not applied then.
    if (cmd == Cmd::Modify && !m_icon->isVisible()) return false;
    if (data.flags & Icon) m_icon->setIcon(data.icon);
    if (data.flags & Tip) m_icon->setToolTip(data.tip);
    // Icon and tip are set before the Add check, so a failed Add still keeps them.
    if (cmd == Cmd::Add) {
        // Without a notification area nothing would be seen: the add fails, as the desktop's does.
        if (!available() || m_icon->icon().isNull()) return false;
        m_icon->show();
    }
    return true;
}

void SystemTray::setMenu(QMenu* menu) { m_icon->setContextMenu(menu); }
