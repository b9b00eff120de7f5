#pragma once
// An in-memory notification area for tests: records every call, can be told to fail the next
// calls or to be missing, and lets a test click the icon.
#include "platform/Tray.h"

#include <QMenu>
#include <QPointer>
#include <vector>

class FakeTray : public Tray {
    Q_OBJECT
public:
    struct Call {
        Cmd cmd;
        Data data;
    };

    using Tray::Tray;

    bool available() const override { return m_avlbl; }
    bool notify(Cmd cmd, const Data& data) override;
    void setMenu(QMenu* menu) override { m_menu = menu; }

    void setAvailable(bool on) { m_avlbl = on; }
    // The next n calls fail.
    void failNext(int n = 1) { m_fail = n; }
    // Clicks the icon; nothing happens while none is shown, as on the desktop.
    void click(Click c);

    const std::vector<Call>& calls() const { return m_calls; }
    bool shown() const { return m_shown; }
    const Data& current() const { return m_cur; }
    QMenu* menu() const { return m_menu; }

private:
    bool m_avlbl = true;
    int m_fail = 0;
    bool m_shown = false;
    Data m_cur;
    QPointer<QMenu> m_menu;
    std::vector<Call> m_calls;
};
