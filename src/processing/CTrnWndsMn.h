#pragma once
// The transfer's windows for any thread: a direct transfer runs on the worker thread, but the
// status dialog, the message boxes and the Add Links/Notes dialog live on the main thread.
// Every call goes through the run sink's hand-over (CMnThrdSnk::Call) and waits for the main
// window to have handled it; a wait cancelled at shut-down returns at once with nothing done
// (answers then read "no dialog", "not OK"). Serving pending events is left to the main
// thread's own loop when the caller is another thread.
#include "CTrnWnds.h"

class CMnThrdSnk;

class CTrnWndsMn : public CTrnWnds {
public:
    // Both outlive this object; tgt is used on the main thread only.
    CTrnWndsMn(CMnThrdSnk& snk, CTrnWnds& tgt) : m_snk(snk), m_tgt(tgt) {}

    void ErrBx(const QString& txt, int ownr) override;
    bool HsStsDlg() override;
    bool IsStsDlgVsbl() override;
    void RstPrgs() override;
    void StDstIcn(const QImage& icn) override;
    void StPrgsRng(int lo, int hi) override;
    void StStsTxt(const QString& txt) override;
    void StpPrgs() override;
    void StPrgsPos(int pos) override;
    void ShStsDlg(bool shw) override;
    void FcsStsDlg() override;
    void PkPmpMsg() override;
    void EnblMnWnd(bool enbl) override;
    void StRowTrnSts(int rw, const QString& txt1, const QString& txt2) override;
    void SelCurRw() override;
    void PstGrdVwMsg(int msg, int wPrm, int lPrm) override;
    void OpnFldr(const QString& fldr, bool mxmzd) override;
    bool RunAdLnkNtsDlg(const QString& frst, const QString& lst, const QString& cmpny, const QString& svAs,
                        const QString& ext, const QString& ttl, QString& nwSvAs) override;

private:
    // Runs fn(target) on the main thread and waits; false when it did not run there.
    template <class F>
    bool Cll(F fn);

    CMnThrdSnk& m_snk;
    CTrnWnds& m_tgt;
};
