/*
 * Records the business logic's window calls and sets up each test around them. FakeVws takes the
 * views, windows and saved-result-tracker roles. It adds each notable call to l as one text line
 * and answers queries from public fields the test sets. BusFx points the data home and the log
 * file into a temporary directory and resets global state. It then gets the business logic and
 * wires the one fake into all three roles, so a single list shows the order of calls. mkSet fills
 * a new result set with numbered rows.
 */
#pragma once
// Windows, change tracking and a result-set builder for the business logic's tests: every
// window call is kept as one text.
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "app/CTalentraApp.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "processing/CBusLgc.h"
#include "processing/CBusVws.h"
#include "processing/CBusWnds.h"
#include "processing/CSvdRsTrk.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CMlDbStr.h"
#include "stores/CMlMsg.h"
#include "stores/StrObjs.h"
#include "TestSupport.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bustest {

struct FakeVws : CBusVws, CBusWnds, CSvdRsTrk {
    QStringList l;
    // Each flag is returned by its Has* query. A test sets one false to act as if that window were
    // absent.
    bool grd = true, prv = true, mn = true, tl = true, hdr = true;
    // Returned by GtCurGrdRw, GtCurRecNo, GtKwdLstSel (only while hdr is true), FndRwOfRecNo and
    // TrckPpMnu, in that order.
    int curRw = 0, curRec = 0, kwdSel = -1, fndRw = 0, ppId = 0;
    QString tlKwd;
    CUsrClmnMap hdngs;
    // Joins the calls with '|', so a whole sequence can be compared as one string.
    QString join() const { return l.join('|'); }
    // Counts exact whole-line matches only.
    int count(const QString& c) const { return int(l.count(c)); }

    bool HsGrdVw() const override { return grd; }
    bool HsPrvw() const override { return prv; }
    bool HsMnWnd() const override { return mn; }
    bool HsTlDlg() const override { return tl; }
    void StGrdRwCnt(int c) override { l << QStringLiteral("rows %1").arg(c); }
    void SelCurRw() override { l << "sel row"; }
    int GtCurGrdRw() const override { return curRw; }
    int GtCurRecNo() const override { return curRec; }
    void GtUsrClmnHdngs(CUsrClmnMap& mp) const override { mp = hdngs; }
    void StUsrClmnHdngs(const CUsrClmnMap& mp) override { l << QStringLiteral("hdngs %1").arg(mp.size()); }
    void LdUsrClmnHdngs() override { l << "load hdngs"; }
    void RldGrdDbUsrFlds(int f) override { l << QStringLiteral("reload user %1").arg(f); }
    void UpdSelSts() override { l << "sel sts"; }
    void SelLstSelRec(int r) override { l << QStringLiteral("sel rec %1").arg(r); }
    int FndRwOfRecNo(int) const override { return fndRw; }
    // Row 3 gives the path "/r/3" and the number 103. The path is written only when pth is not
    // null.
    int GtCurRcGrdDbRowNo(QString* pth, int rw) const override
    {
        if (pth) *pth = QStringLiteral("/r/%1").arg(rw);
        return rw + 100;
    }
    void ShCurrRes(int rw, int md, int f) override { l << QStringLiteral("show %1 %2 %3").arg(rw).arg(md).arg(f); }
    // When hdr is true, the comma expression stores kwdSel and returns true. When hdr is false,
    // sel is left untouched.
    bool GtKwdLstSel(int& sel) const override { return hdr ? (sel = kwdSel, true) : false; }
    void StSrchKwdTxt(const QString& t) override { l << QStringLiteral("search box '%1'").arg(t); }
    void StMnFrmTtl(const QString& n) override { l << QStringLiteral("title '%1'").arg(n); }
    void RstStsTxts(const QString&, const QString&) override { l << "reset sts"; }
    void RldDstItmMnNTb() override { l << "reload dst"; }
    void ActvtMnWnd() override { l << "activate"; }
    // Only the coordinates are recorded, and ppId is returned as the chosen menu command.
    int TrckPpMnu(std::uintptr_t, void*, int x, int y) override
    {
        l << QStringLiteral("popup %1 %2").arg(x).arg(y);
        return ppId;
    }
    void StKwdTxt(const QString& t) override { l << QStringLiteral("tool kwd '%1'").arg(t); }
    QString GtKwdTxt() const override { return tlKwd; }
    // CBusWnds
    void ShEmptRes(int, const QString&) override {}
    void ClrKwdCmb(int) override {}
    // The comma expression records the line, then returns 1. The other window calls record
    // nothing.
    int PrpGrd4NwRsts(int f) override { return l << QStringLiteral("prep %1").arg(f), 1; }
    void HndNvgBtn(int) override {}
    void StFndCntTxt(const QString&, int) override {}
    void StNwRsVals(int, int, int) override {}
    // CSvdRsTrk
    void ChkNSvSvdResChngs() override { l << "chk saved"; }
    void StMdfdRecInfo(int rec, int rw, const QString& pth, int rmvd) override
    {
        l << QStringLiteral("modified %1 %2 %3 %4").arg(rec).arg(rw).arg(pth).arg(rmvd);
    }
};

class BusFx : public testing::Test {
protected:
    void SetUp() override
    {
        // Data locations resolved from XDG_DATA_HOME fall inside this test's temporary directory.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        StLgFlPth(home.filePath(QStringLiteral("Talentra.log")));
        // Rst runs in both SetUp and TearDown, so each test starts and ends with the same global
        // state.
        GlblSt::Rst();
        bus = GtBusLgc();
        // If this fails, SetUp returns here, before bus is dereferenced.
        ASSERT_NE(bus, nullptr);
        bus->StVws(&vws);
        bus->StWnds(&vws);
        bus->StSvdRsTrk(&vws);
        StShwGrdBfrTrnsfr(1);
    }
    void TearDown() override
    {
        GlblSt::Rst();
        // DelLgPtr runs before the log path is cleared.
        DelLgPtr();
        StLgFlPth(QString());
    }
    QByteArray log() const
    {
        // DelLgPtr runs first, as in TearDown, and then the whole file is read.
        DelLgPtr();
        return tltest::readBytes(home.filePath(QStringLiteral("Talentra.log")));
    }
    CGrddbFctry* fct() const { return GtGrdDbFctryPtr(); }
    // A new current result set with rows; row r has record number r + 1, first name "F<r>",
    // its own mail message (body "body r", header "hdr r", notes "note r").
    CGrdDb* mkSet(const QString& kwd, int rows)
    {
        CGrdDb* db = fct()->CrtGrdDB(kwd, 0);
        // If the factory creates no set, mkSet returns null and adds no rows.
        if (!db) return nullptr;
        for (int r = 0; r < rows; ++r) {
            CMlMsg m;
            // The body is padded with a blank on each side, so the stored body is " body r ".
            m.StBdy(QStringLiteral(" body %1 ").arg(r));
            m.StHdr(QStringLiteral("hdr %1").arg(r));
            m.StNts(QStringLiteral("note %1").arg(r));
            // Every column starts as "0", and columns 0, 10, 61 and 64 are then overwritten. This
            // assumes the set has more than 64 columns.
            QStringList row(db->GtGrdDbStr()->GtClCnt(), QStringLiteral("0"));
            row[0] = QString::number(r + 1);
            row[10] = QStringLiteral("F%1").arg(r);
            // Column 61 holds the number that AddMsg returns for this row's message.
            row[61] = QString::number(db->GtMlDbStr()->AddMsg(m, 0));
            row[64] = QStringLiteral("snippet %1").arg(r);
            db->GtGrdDbStr()->AddRw(row);
        }
        return db;
    }

    FakeVws vws;
    QTemporaryDir home;
    CTalentraApp app;
    CBusLgc* bus = nullptr;
};

}  // namespace bustest
