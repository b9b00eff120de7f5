/*
 * Stands in for the transfer's windows in business-logic tests. Each call that matters appends one
 * text to l, so a test checks the order of calls. A few fields set the fake's answers (the
 * dialog's result, a new save-as name) or record what the fake saw.
 */
#pragma once
// The transfer's windows as the business logic's transfer tests see them.
#include "core/GlblSt.h"
#include "processing/CTrnWnds.h"

#include <QImage>
#include <QRegularExpression>
#include <QStringList>

// The windows, as one text per call.
struct FakeTrnWnds : CTrnWnds {
    QStringList l;
    // Set by ShStsDlg and returned by IsStsDlgVsbl, so showing or hiding the status dialog changes
    // later visibility answers.
    bool vsbl = false;
    bool dlgOk = true;
    QString nwSvAs;
    QStringList dlgArgs;
    QList<int> mdlFlgs;

    void ErrBx(const QString& t, int o) override
    {
        l << QStringLiteral("box %1 %2").arg(o).arg(t);
        // Keeps the modal-dialog flag as it stood at each box, one entry per ErrBx call.
        mdlFlgs << GlblSt::MdlDlgOpnFlg.load();
    }
    bool HsStsDlg() override { return true; }
    bool IsStsDlgVsbl() override { return vsbl; }
    void RstPrgs() override {}
    void StDstIcn(const QImage&) override {}
    void StPrgsRng(int lo, int hi) override { l << QStringLiteral("range %1 %2").arg(lo).arg(hi); }
    void StStsTxt(const QString& t) override { l << QStringLiteral("text %1").arg(t); }
    void StpPrgs() override {}
    void StPrgsPos(int p) override { l << QStringLiteral("pos %1").arg(p); }
    void ShStsDlg(bool s) override
    {
        vsbl = s;
        l << (s ? QStringLiteral("show") : QStringLiteral("hide"));
    }
    void FcsStsDlg() override {}
    void PkPmpMsg() override {}
    void EnblMnWnd(bool) override {}
    void StRowTrnSts(int rw, const QString& t1, const QString&) override { l << QStringLiteral("mark %1 %2").arg(rw).arg(t1); }
    void SelCurRw() override { l << QStringLiteral("select current"); }
    // Written in hex without a prefix, so message 0x10 appears as "post 10".
    void PstGrdVwMsg(int m, int, int) override { l << QStringLiteral("post %1").arg(m, 0, 16); }
    void OpnFldr(const QString& f, bool mx) override { l << QStringLiteral("open %1 %2").arg(f).arg(mx); }
    bool RunAdLnkNtsDlg(const QString& f, const QString& ls, const QString& c, const QString& sv, const QString& ext,
                        const QString& ttl, QString& nw) override
    {
        dlgArgs = {f, ls, c, sv, ext, ttl};
        // An empty nwSvAs gives back the offered name unchanged.
        nw = nwSvAs.isEmpty() ? sv : nwSvAs;
        return dlgOk;
    }
    // pfx goes into the pattern unescaped, so any regular-expression characters in it act as
    // pattern syntax.
    QStringList only(const QString& pfx) const { return l.filter(QRegularExpression(QStringLiteral("^") + pfx)); }
};
