#include "CImpPrgsDlg.h"

#include "CImpExp.h"
#include "platform/MsgBoxWidth.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>

namespace {

// The bar counts in ints; a count past them is shown in proportion.
int BarVal(std::size_t n) { return int(std::min<std::size_t>(n, INT_MAX)); }

}  // namespace

CImpPrgsDlg::CImpPrgsDlg(const QString& lbl, bool cncl, QWidget* ownr)
    : QProgressDialog(lbl, cncl ? QStringLiteral("Cancel") : QString(), 0, 0, ownr)
{
    // The bar is set directly: the dialog's own setValue lets events through while it is modal.
    auto bar = std::make_unique<QProgressBar>();
    m_Bar = bar.get();
    setBar(bar.release());
    m_Bar->setRange(0, 0);
    setWindowTitle(QString::fromLatin1(CImpExp::kCptn));
    // Its caption whole, as the boxes' are.
    setMinimumWidth(MsgBoxWidth::captionWidth(*this));
    setWindowModality(Qt::ApplicationModal);
    setAutoReset(false);
    setAutoClose(false);
    if (!cncl) setCancelButton(nullptr);
    // Cancel only says so: its owner hides the window, or keeps it while files go back.
    disconnect(this, &QProgressDialog::canceled, this, &QProgressDialog::cancel);
}

void CImpPrgsDlg::StBck(const QString& lbl, std::size_t all)
{
    if (!m_Bck) {
        m_Bck = true;
        // Cancel may be what is being clicked: it goes once its click has ended.
        if (auto* b = findChild<QPushButton*>()) {
            b->setEnabled(false);
            b->hide();
        }
        QMetaObject::invokeMethod(this, [this] { setCancelButton(nullptr); }, Qt::QueuedConnection);
    }
    if (labelText() != lbl) setLabelText(lbl);
    m_Bar->setRange(0, BarVal(all));
}

void CImpPrgsDlg::StDn(std::size_t dn)
{
    if (m_Bar->maximum() > 0) m_Bar->setValue(std::min(BarVal(dn), m_Bar->maximum()));
}

void CImpPrgsDlg::reject()
{
    if (!m_Bck) QProgressDialog::reject();
}

void CImpPrgsDlg::closeEvent(QCloseEvent* e)
{
    if (m_Bck) {
        e->ignore();
        return;
    }
    QProgressDialog::closeEvent(e);
}

void CImpPrgsDlg::RunOff(const std::function<void()>& wrk, std::atomic<bool>* stp)
{
    std::exception_ptr exc;
    const std::unique_ptr<QThread> th(QThread::create([&] {
        try {
            wrk();
        } catch (...) {
            exc = std::current_exception();
        }
    }));
    QEventLoop lp;
    QObject::connect(th.get(), &QThread::finished, &lp, &QEventLoop::quit, Qt::QueuedConnection);
    th->start();
    lp.exec();
    if (!th->isFinished() && stp) *stp = true;
    th->wait();
    if (exc) std::rethrow_exception(exc);
}
