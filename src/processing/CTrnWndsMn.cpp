/*
 * Forwards every CTrnWnds call to the wrapped target on the main thread through the sink's Call.
 * Each call is wrapped in a lambda that captures its arguments by value. Queries write their
 * answer into a shared_ptr that the lambda co-owns, so the answer outlives a wait that ended
 * early. When Call reports false, the query returns false. PkPmpMsg alone reaches the target
 * without the sink.
 */
#include "CTrnWndsMn.h"

#include "CMnThrdSnk.h"

#include <QCoreApplication>
#include <QThread>
#include <memory>

template <class F>
bool CTrnWndsMn::Cll(F fn)
{
    // Arguments travel by value: a cancelled wait may leave the call queued behind us.
    return m_snk.Call([tgt = &m_tgt, fn = std::move(fn)](CRunSink&) { fn(*tgt); });
}

void CTrnWndsMn::ErrBx(const QString& txt, int ownr)
{
    Cll([txt, ownr](CTrnWnds& w) { w.ErrBx(txt, ownr); });
}

bool CTrnWndsMn::HsStsDlg()
{
    auto ans = std::make_shared<bool>(false);
    // Short-circuit: *ans is read only when Call reports that the lambda ran, so a cancelled wait
    // yields false, not a stale answer.
    return Cll([ans](CTrnWnds& w) { *ans = w.HsStsDlg(); }) && *ans;
}

bool CTrnWndsMn::IsStsDlgVsbl()
{
    auto ans = std::make_shared<bool>(false);
    return Cll([ans](CTrnWnds& w) { *ans = w.IsStsDlgVsbl(); }) && *ans;
}

void CTrnWndsMn::RstPrgs() { Cll([](CTrnWnds& w) { w.RstPrgs(); }); }
void CTrnWndsMn::StDstIcn(const QImage& icn) { Cll([icn](CTrnWnds& w) { w.StDstIcn(icn); }); }
void CTrnWndsMn::StPrgsRng(int lo, int hi) { Cll([lo, hi](CTrnWnds& w) { w.StPrgsRng(lo, hi); }); }
void CTrnWndsMn::StStsTxt(const QString& txt) { Cll([txt](CTrnWnds& w) { w.StStsTxt(txt); }); }
void CTrnWndsMn::StpPrgs() { Cll([](CTrnWnds& w) { w.StpPrgs(); }); }
void CTrnWndsMn::StPrgsPos(int pos) { Cll([pos](CTrnWnds& w) { w.StPrgsPos(pos); }); }
void CTrnWndsMn::ShStsDlg(bool shw) { Cll([shw](CTrnWnds& w) { w.ShStsDlg(shw); }); }
void CTrnWndsMn::FcsStsDlg() { Cll([](CTrnWnds& w) { w.FcsStsDlg(); }); }

void CTrnWndsMn::PkPmpMsg()
{
    // From another thread the main loop is free and serves its events itself.
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) m_tgt.PkPmpMsg();
}

void CTrnWndsMn::EnblMnWnd(bool enbl) { Cll([enbl](CTrnWnds& w) { w.EnblMnWnd(enbl); }); }

void CTrnWndsMn::StRowTrnSts(int rw, const QString& txt1, const QString& txt2)
{
    Cll([rw, txt1, txt2](CTrnWnds& w) { w.StRowTrnSts(rw, txt1, txt2); });
}

void CTrnWndsMn::SelCurRw() { Cll([](CTrnWnds& w) { w.SelCurRw(); }); }

void CTrnWndsMn::PstGrdVwMsg(int msg, int wPrm, int lPrm)
{
    Cll([msg, wPrm, lPrm](CTrnWnds& w) { w.PstGrdVwMsg(msg, wPrm, lPrm); });
}

void CTrnWndsMn::OpnFldr(const QString& fldr, bool mxmzd) { Cll([fldr, mxmzd](CTrnWnds& w) { w.OpnFldr(fldr, mxmzd); }); }

bool CTrnWndsMn::RunAdLnkNtsDlg(const QString& frst, const QString& lst, const QString& cmpny, const QString& svAs,
                                const QString& ext, const QString& ttl, QString& nwSvAs)
{
    struct Ans {
        bool ok = false;
        QString nme;
    };
    auto ans = std::make_shared<Ans>();
    // [=] copies the strings and the shared Ans. The dialog writes the name into ans->nme, so
    // nwSvAs is written only on success. On cancel or Cancel it keeps its previous value.
    if (!Cll([=](CTrnWnds& w) { ans->ok = w.RunAdLnkNtsDlg(frst, lst, cmpny, svAs, ext, ttl, ans->nme); }) || !ans->ok)
        return false;
    nwSvAs = ans->nme;
    return true;
}
