#pragma once
// The desktop's notification area, as the program's tray icon needs it: one icon with a tip,
// added, changed and removed by one call each, and the user's clicks on it. One implementation
// over QSystemTrayIcon (SystemTray); the tests' in-memory fake (FakeTray) lives in tests/support.
// User-interface thread only.
#include <QIcon>
#include <QObject>
#include <QString>

class QMenu;

class Tray : public QObject {
    Q_OBJECT
public:
    enum class Cmd { Add, Modify, Delete };
    // Which parts of the data a call carries.
    enum Flag : unsigned { Icon = 0x2, Tip = 0x4, Message = 0x1 };
    enum class Click { Left, Right, Double, Other };

    struct Data {
        unsigned flags = 0;
        QIcon icon;
        QString tip;
    };

    using QObject::QObject;
    ~Tray() override = default;

    // False when the desktop shows no notification area: an added icon would not be seen.
    virtual bool available() const = 0;
    // One notification call; false when it failed (nothing shown for Add).
    virtual bool notify(Cmd cmd, const Data& data) = 0;
    // The menu the desktop shows itself for the icon, for desktops that report no right
    // click; none to drop it. The menu stays the caller's.
    virtual void setMenu(QMenu* menu) = 0;

signals:
    // A click on the icon (only while it is shown).
    void clicked(Tray::Click click);
};
