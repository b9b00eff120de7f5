#pragma once
// The progress window of a settings import or export whose work runs off the window's thread:
// its label, a bar, and Cancel. Once files an import replaced go back (after Cancel, a
// failure, or at the start after an import that did not end), it names that, shows how many
// are back, offers no Cancel and stays until the work has ended: neither Escape nor the
// window's close takes it away meanwhile. Cancel only says so (canceled): its owner hides
// the window (cancel) or keeps it.
#include <QProgressDialog>

#include <atomic>
#include <cstddef>
#include <functional>

class QProgressBar;

class CImpPrgsDlg : public QProgressDialog {
public:
    // A window without Cancel where cncl is false.
    CImpPrgsDlg(const QString& lbl, bool cncl, QWidget* ownr);
    // The files go back: lbl, all of them on the bar, no Cancel.
    void StBck(const QString& lbl, std::size_t all);
    bool IsBck() const { return m_Bck; }
    // How many are back.
    void StDn(std::size_t dn);

    // Runs wrk on a thread of its own while the window's thread takes its events (and so its
    // windows paint and answer), until it has ended; an exception of wrk is thrown again here.
    // Where the application's end leaves the event loop first, stp (when given) asks wrk to
    // stop, and it is waited for.
    static void RunOff(const std::function<void()>& wrk, std::atomic<bool>* stp);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    QProgressBar* m_Bar = nullptr;
    bool m_Bck = false;
};
