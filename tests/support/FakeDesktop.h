#pragma once
// An in-memory desktop for tests: windows with a class, title, selection and whole text;
// key presses are recorded with the virtual time they happened at; a window answers Ctrl+C
// by offering its selection (all its text after Ctrl+A) on the clipboard after its own delay.
// Time is virtual: sleeping advances it at once, so long timeouts cost nothing.
#include "platform/Desktop.h"

#include <QMap>

#include <map>

class FakeDesktop : public Desktop {
public:
    struct Window {
        QString cls;                 // X11 class
        QString title;
        long pid = 0;
        bool fileList = false;       // a file manager's folder window
        QString firstSelected;       // what the file manager reports as selected first
        QMap<QString, QByteArray> selection;  // format -> data offered for Ctrl+C
        QMap<QString, QByteArray> all;        // format -> data offered after Ctrl+A, Ctrl+C
        int copyDelayMs = 0;         // the clipboard fills this long after Ctrl+C
        bool answersCopy = true;
        bool shown = true;           // mapped and not minimised
        QSize client{400, 300};      // client-area size
        bool desktop = false;        // the desktop's own window

        static Window of(const QString& cls, bool fileList = false, const QString& firstSelected = {})
        {
            Window w;
            w.cls = cls;
            w.fileList = fileList;
            w.firstSelected = firstSelected;
            return w;
        }
    };
    struct KeyEvent {
        Key key;
        bool down;
        std::int64_t atMs;
        WndId focus;
    };

    WndId addWindow(const Window& w);
    Window& window(WndId id) { return m_wnds.at(id); }
    void setActive(WndId w) { m_active = w; }
    // Stacking order, topmost first; by default the windows in reverse order of creation.
    void setStacking(std::vector<WndId> order) { m_stack = std::move(order); m_ownStack = true; }
    void removeWindow(WndId w) { m_wnds.erase(w); }
    void setAvailable(bool a) { m_available = a; }
    void setClipboard(const QMap<QString, QByteArray>& data) { m_clip = data; }
    void setClearFails(bool f) { m_clearFails = f; }

    const std::vector<KeyEvent>& keys() const { return m_keys; }
    const std::vector<WndId>& activations() const { return m_activations; }
    // (window, above) in the order asked.
    const std::vector<std::pair<WndId, bool>>& aboveChanges() const { return m_above; }
    int clearCount() const { return m_clears; }
    // The key presses as text: "Ctrl+C Home Ctrl+A ..." (downs only, modifiers folded).
    QString keyText() const;

    bool available() const override { return m_available; }
    WndId activeWindow() override
    {
        ++m_activeQueries;
        return m_active;
    }
    // How often the active window was asked for.
    int activeQueries() const { return m_activeQueries; }
    bool isDesktop(WndId w) override { return m_wnds.count(w) != 0 && m_wnds.at(w).desktop; }
    std::vector<WndId> topLevelWindows() override;
    std::vector<WndId> stackingOrder() override;
    bool isShown(WndId w) override { return m_wnds.count(w) != 0 && m_wnds.at(w).shown; }
    QSize clientSize(WndId w) override { return m_wnds.count(w) != 0 ? m_wnds.at(w).client : QSize(); }
    bool exists(WndId w) override { return m_wnds.count(w) != 0; }
    QString windowClass(WndId w) override;
    QString windowTitle(WndId w) override;
    long windowPid(WndId w) override;
    bool hasFileList(WndId w) override;
    QString fileManagerFirstSelected(WndId w) override;
    void activate(WndId w) override;
    void setAbove(WndId w, bool above) override { m_above.emplace_back(w, above); }
    void keyDown(Key k) override;
    void keyUp(Key k) override;
    bool clearClipboard() override;
    QStringList clipboardFormats() override;
    QByteArray clipboardData(const QString& format) override;
    std::int64_t tickMs() override { return m_now; }
    void sleepMs(int ms) override { m_now += ms; }

private:
    void settle();

    std::map<WndId, Window> m_wnds;
    std::vector<WndId> m_stack;
    bool m_ownStack = false;
    WndId m_next = 0x100;
    WndId m_active = 0;
    bool m_available = true;
    bool m_clearFails = false;
    bool m_ctrl = false;
    bool m_selAll = false;   // Ctrl+A pressed in the focused window since it was focused
    std::int64_t m_now = 0;
    QMap<QString, QByteArray> m_clip;
    QMap<QString, QByteArray> m_pending;
    std::int64_t m_pendingAt = -1;
    std::vector<KeyEvent> m_keys;
    std::vector<WndId> m_activations;
    std::vector<std::pair<WndId, bool>> m_above;
    int m_clears = 0;
    int m_activeQueries = 0;
};
