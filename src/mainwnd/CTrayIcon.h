#pragma once
// The program's icon in the desktop's notification area. It keeps the notification data (owner
// window, callback message, icon, tip) and turns each change into one add, modify or delete
// call of the tray; a click on the icon reaches the owner window as the callback message with
// the mouse message as lParam.
#include "platform/Tray.h"
#include "platform/WinMsg.h"

#include <QIcon>
#include <QPointer>
#include <QString>

class CTrayIcon : public QObject {
    Q_OBJECT
public:
    static constexpr int kTipSz = 64;  // the tip field, terminating zero included

    CTrayIcon(Tray& tray, int icnId);
    ~CTrayIcon() override;
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // The window the clicks go to (none: nobody hears them) and its message.
    void StNtfyWnd(QObject* wnd, unsigned msg);
    // A null icon removes the shown one; a null tip leaves the tip as it is. The first icon is
    // added, a later one modifies; removing when nothing is shown makes no call and answers 1.
    // After a delete or a failed call no icon is remembered, so the next icon is added again.
    // 1 when the tray call succeeded, else 0.
    int StIcn(const QIcon& icn, const QString& tip = QString());
    // The icon resource of that id; 0 removes the icon.
    int StIcnRes(int id);
    int StTip(const QString& tip);
    // Called by the owner after its own handling of the callback message.
    int OnTrayNtfy(WPARAM wParam, LPARAM lParam);

    bool HsIcn() const { return !m_icn.isNull(); }
    QString GtTip() const { return m_sTip; }
    int GtIcnId() const { return m_nIcnId; }
    Tray& GtTray() const { return m_tray; }

private:
    void OnClck(Tray::Click c);
    static QString Cut(const QString& tip) { return tip.left(kTipSz - 1); }

    Tray& m_tray;
    int m_nIcnId;
    QPointer<QObject> m_pWnd;
    unsigned m_nMsg = 0;
    QIcon m_icn;
    QString m_sTip;
};
