/*
 * Keeps the fake's windows in a map keyed by id, and answers queries on an unknown id with an
 * empty text, 0 or false. Key presses are logged and drive a small copy model: Ctrl+A marks the
 * active window as all selected, and Ctrl+C queues that window's selection, or its whole text, to
 * reach the clipboard after the window's delay. Clipboard reads and clears first let any copy that
 * has come due land.
 */
#include "FakeDesktop.h"

WndId FakeDesktop::addWindow(const Window& w)
{
    // Ids only grow and are never reused, so the map's ascending order is creation order.
    const WndId id = m_next++;
    m_wnds.emplace(id, w);
    return id;
}

std::vector<WndId> FakeDesktop::topLevelWindows()
{
    std::vector<WndId> out;
    for (const auto& [id, w] : m_wnds) out.push_back(id);
    return out;
}

std::vector<WndId> FakeDesktop::stackingOrder()
{
    if (m_ownStack) return m_stack;
    std::vector<WndId> out;
    // With no order set, the newest window comes first, as the topmost one.
    for (auto it = m_wnds.rbegin(); it != m_wnds.rend(); ++it) out.push_back(it->first);
    return out;
}

QString FakeDesktop::windowClass(WndId w)
{
    const auto it = m_wnds.find(w);
    return it == m_wnds.end() ? QString() : it->second.cls;
}

QString FakeDesktop::windowTitle(WndId w)
{
    const auto it = m_wnds.find(w);
    return it == m_wnds.end() ? QString() : it->second.title;
}

long FakeDesktop::windowPid(WndId w)
{
    const auto it = m_wnds.find(w);
    return it == m_wnds.end() ? 0 : it->second.pid;
}

bool FakeDesktop::hasFileList(WndId w)
{
    const auto it = m_wnds.find(w);
    return it != m_wnds.end() && it->second.fileList;
}

QString FakeDesktop::fileManagerFirstSelected(WndId w)
{
    const auto it = m_wnds.find(w);
    return it == m_wnds.end() ? QString() : it->second.firstSelected;
}

void FakeDesktop::activate(WndId w)
{
    m_activations.push_back(w);
    // Switching to another window drops select-all; activating the same window again keeps it.
    if (m_active != w) m_selAll = false;
    m_active = w;
}

void FakeDesktop::keyDown(Key k)
{
    // Every press is logged with its time and focus, even ones that change nothing.
    m_keys.push_back({k, true, m_now, m_active});
    if (k == Key::Ctrl) {
        m_ctrl = true;
        return;
    }
    // Home drops select-all whether or not Ctrl is held.
    if (k == Key::Home) m_selAll = false;
    if (!m_ctrl) return;
    const auto it = m_wnds.find(m_active);
    if (it == m_wnds.end()) return;
    if (k == Key::A) m_selAll = true;
    // A later Ctrl+C replaces a copy still pending, along with its due time.
    if (k == Key::C && it->second.answersCopy) {
        m_pending = m_selAll ? it->second.all : it->second.selection;
        m_pendingAt = m_now + it->second.copyDelayMs;
    }
}

void FakeDesktop::keyUp(Key k)
{
    m_keys.push_back({k, false, m_now, m_active});
    if (k == Key::Ctrl) m_ctrl = false;
}

bool FakeDesktop::clearClipboard()
{
    if (m_clearFails) return false;
    ++m_clears;
    // Settling first means a copy that has come due is wiped too, while one still pending lands
    // after the clear.
    settle();
    m_clip.clear();
    return true;
}

void FakeDesktop::settle()
{
    // Ctrl+C at 100 ms with a 50 ms delay sets the due time to 150: a read at 120 sees the old
    // clipboard, one at 150 sees the copy.
    if (m_pendingAt >= 0 && m_now >= m_pendingAt) {
        m_clip = m_pending;
        m_pendingAt = -1;
    }
}

QStringList FakeDesktop::clipboardFormats()
{
    settle();
    return m_clip.keys();
}

QByteArray FakeDesktop::clipboardData(const QString& format)
{
    settle();
    return m_clip.value(format);
}

QString FakeDesktop::keyText() const
{
    static const char* const kNames[] = {"Ctrl", "A", "C", "Home"};
    QStringList out;
    bool ctrl = false;
    // Ctrl is shown only as a prefix on the keys pressed while it was down; key releases are left
    // out.
    for (const KeyEvent& e : m_keys) {
        if (e.key == Key::Ctrl) {
            ctrl = e.down;
            continue;
        }
        if (!e.down) continue;
        const QString n = QString::fromLatin1(kNames[int(e.key)]);
        out << (ctrl ? QStringLiteral("Ctrl+") + n : n);
    }
    return out.join(QLatin1Char(' '));
}
