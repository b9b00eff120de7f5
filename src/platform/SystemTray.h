/*
 * Declares the Tray backed by a QSystemTrayIcon, which it owns and creates in its constructor.
 */
#pragma once
// The notification area through QSystemTrayIcon.
#include "Tray.h"

#include <memory>

class QSystemTrayIcon;

class SystemTray : public Tray {
    Q_OBJECT
public:
    explicit SystemTray(QObject* parent = nullptr);
    ~SystemTray() override;

    bool available() const override;
    bool notify(Cmd cmd, const Data& data) override;
    void setMenu(QMenu* menu) override;

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
};
