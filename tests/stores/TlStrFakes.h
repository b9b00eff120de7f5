/*
 * Fakes the business logic and windows that a CTlStrAcc calls, so the store's tests and the saving
 * helper can run without the application. FakeBus builds a keyword set, a row table and a mail
 * store in its folder and hands them out until AllGrdStrGrbPrc makes a result set in the
 * application's factory; from then on the same getters return that set's parts. FakeWnd notes most
 * window calls by name in calls and answers questions with answer. QryRws reads rows back through
 * the store's own connection, and FillSvrRws stamps a version into the fake's rows for the saving
 * helper.
 */
#pragma once
// The business logic and the windows as the store database object sees them, for the store's
// tests and the saving helper program.
#include "core/GlblSt.h"
#include "core/plugins/CSearcherDll.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CKwdDta.h"
#include "stores/CMlDbStr.h"
#include "stores/CTlStrAcc.h"
#include "stores/CTlStrSvcs.h"
#include "stores/StrObjs.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <memory>

namespace tlstrfake {

// The keyword library finds these keywords in any keyword text.
inline QList<QByteArray> gKwds;
// Ignores the text and word list it is given and reports one match per entry of gKwds.
inline int fakeFndKwds(const char*, int, const char* const*, int, int) { return int(gKwds.size()); }
// Returns null past the end, so a caller reading idx 0 up to the reported count gets every entry
// of gKwds.
inline const char* fakeGtFndKwd(int idx) { return idx < gKwds.size() ? gKwds[idx].constData() : nullptr; }

// The current result set: a row table of its own until AllGrdStrGrbPrc makes a new set in
// the application's result-set factory, as the business logic does.
class FakeBus : public CTlStrBusSvc {
public:
    explicit FakeBus(const QString& d) : dir(d)
    {
        // gKwds is filled and the searcher's functions are set before GtKyCnt runs, because kd's
        // keyword count comes from that search.
        gKwds = {"java", "c++", "sql"};
        CSrchrFns fns;
        fns.FndKwds = &fakeFndKwds;
        fns.GtFndKwd = &fakeGtFndKwd;
        srchr.StFns(fns);
        kd.GtKyCnt(QStringLiteral("java, c++, sql"), 0, Env());
        // The row table is as wide as the fixed columns plus one per keyword in kd, so kd must be
        // filled first.
        rws = std::make_unique<CGrdDbStr>(CGrdDbStr::kFxdClCnt + kd.GtKwdCnt(), dir + QStringLiteral("/TlGridDB1.tmp"));
        ml = std::make_unique<CMlDbStr>(dir + QStringLiteral("/TlMailDB1"));
    }
    CKwdEnv Env()
    {
        CKwdEnv env;
        env.srchr = &srchr;
        // No hot words, so keyword setup depends only on the fake search.
        env.htWrds = [] { return QStringList(); };
        return env;
    }
    // While cur is null these return the fake's own parts; once AllGrdStrGrbPrc has made a set,
    // they return that set's parts.
    CGrdDbStr* CurRws() const { return cur ? cur->GtGrdDbStr() : rws.get(); }
    CMlDbStr* CurMl() const { return cur ? cur->GtMlDbStr() : ml.get(); }
    CKwdDta* CurKd() const { return cur ? cur->GtKwdDta() : const_cast<CKwdDta*>(&kd); }

    // noTbl hides the row table and keywords from this and the two getters below, while the mail
    // store is still handed out.
    CGrdDbStr* GtTLGrdDBPtr() override { return noTbl ? nullptr : CurRws(); }
    int GtAllGrdDBNKwdDtaPtrs(CGrdDbStr*& r, CMlDbStr*& m, CKwdDta*& k) override
    {
        r = GtTLGrdDBPtr();
        m = CurMl();
        k = CurKd();
        // m and k are set even when the table is hidden; only the result tells the caller whether
        // r can be used.
        return r ? 1 : 0;
    }
    // value() gives an empty text for rows with no comment set.
    QString GtCmtRResByIdx(int row, int) override { return cmnts.value(row); }
    void SvCurRsFlNme(const QString& n) override { svdNme = n; }
    int GtKwdDtaPtr(CKwdDta*& k) const override
    {
        k = noTbl ? nullptr : CurKd();
        return k ? 1 : 0;
    }
    int GtGrdDBMlDBPtr(CGrdDbStr*& r, CMlDbStr*& m) const override
    {
        r = noTbl ? nullptr : CurRws();
        m = CurMl();
        return r && m ? 1 : 0;
    }
    int GtCurrGridDbRecCnt() const override { return CurRws() ? CurRws()->GtRwCnt() : 0; }
    // A resume that still exists "converts" into copies of itself.
    int CnvResToTxt(const QString& src, QString& cnv, QString& pln, int) override
    {
        ++cnvCnt;
        // cnvCnt grows on every call, failed ones included, so names never repeat: a failed first
        // call and a good second one give cnv2.txt and pln2.txt.
        if (src.isEmpty() || !QFile::exists(src)) return -2;
        cnv = dir + QStringLiteral("/cnv%1.txt").arg(cnvCnt);
        pln = dir + QStringLiteral("/pln%1.txt").arg(cnvCnt);
        // 1 only if both copies are made, 0 if either copy fails.
        return QFile::copy(src, cnv) && QFile::copy(src, pln) ? 1 : 0;
    }
    int AllGrdStrGrbPrc(int, int) override
    {
        calls << QStringLiteral("AllGrdStrGrbPrc");
        // The factory gets the fake's keyword environment before it makes the set from the current
        // keyword text.
        CGrddbFctry* f = GtGrdDbFctryPtr();
        f->StKwdEnv(Env());
        // cur is replaced even when the factory makes nothing; a null cur sends the getters back
        // to the fake's own parts.
        cur = f->CrtGrdDB(GtKwdStr(), 0);
        return cur ? 1 : -1;
    }
    void SveLstSelRwInfInGrdStr() override { calls << QStringLiteral("SveLstSelRwInfInGrdStr"); }
    void DelCurEmptGrdDb(int) override { calls << QStringLiteral("DelCurEmptGrdDb"); }
    void UpdPrcFleCntr(const QString&) override { calls << QStringLiteral("UpdPrcFleCntr"); }

    QString dir;
    CSearcherDll srchr;
    CKwdDta kd;
    std::unique_ptr<CGrdDbStr> rws;
    std::unique_ptr<CMlDbStr> ml;
    CGrdDb* cur = nullptr;
    QHash<int, QString> cmnts;
    QString svdNme;
    QStringList calls;
    int cnvCnt = 0;
    bool noTbl = false;
};

// The windows: each call is noted by name; questions answer as set.
class FakeWnd : public CTlStrWndSvc {
public:
    // Each question is counted in asked and answered with answer.
    int AskRplc(QWidget*) override
    {
        ++asked;
        return answer;
    }
    void StMnFrmTtl(const QString& n) override { ttl = n; }
    int AskSvChngs(const QString& n) override
    {
        calls << QStringLiteral("AskSvChngs ") + n;
        return answer;
    }
    void ShSvFld(const QString& n) override { calls << QStringLiteral("ShSvFld ") + n; }
    void ShWtCrsr(int on) override { calls << QStringLiteral("ShWtCrsr %1").arg(on); }
    void ShEmptRes(int) override { calls << QStringLiteral("ShEmptRes"); }
    void ClrKwdCmb(int) override { calls << QStringLiteral("ClrKwdCmb"); }
    void RunPause() override { calls << QStringLiteral("RunPause"); }
    void ShCurrRes(int row, int, int) override { calls << QStringLiteral("ShCurrRes %1").arg(row); }
    void PstPrvwShRw(int row) override { calls << QStringLiteral("PstPrvwShRw %1").arg(row); }
    void StSrchKwdTxt(const QString&) override { calls << QStringLiteral("StSrchKwdTxt"); }
    void RstStsTxts() override { calls << QStringLiteral("RstStsTxts"); }
    int PrpGrd4NwRsts(int) override
    {
        calls << QStringLiteral("PrpGrd4NwRsts");
        return 1;
    }
    void OnGrbStrt() override { calls << QStringLiteral("OnGrbStrt"); }
    void OnGrbCmplt() override { calls << QStringLiteral("OnGrbCmplt"); }
    void StStsTxt(const QString& t, int) override { calls << QStringLiteral("StStsTxt ") + t; }
    // Refresh counts go to rfrsh rather than calls, so tests can read them as numbers.
    void PstRfrsGrd(int cnt) override { rfrsh << cnt; }
    bool GtUsrClmnHdngs(CUsrClmnHdngs& h) override
    {
        // Always succeeds, serving hdngs; headings passed in land in gvnHdngs instead, so what was
        // served and what was given stay apart.
        h = hdngs;
        return true;
    }
    void StUsrClmnHdngs(const CUsrClmnHdngs& h) override { gvnHdngs = h; }
    void StrtTmr4RecVst(int) override { calls << QStringLiteral("StrtTmr4RecVst"); }
    void UpdSelSts() override { calls << QStringLiteral("UpdSelSts"); }
    void SelCurRw() override { calls << QStringLiteral("SelCurRw"); }
    void StGrdRwCnt(int cnt) override { calls << QStringLiteral("StGrdRwCnt %1").arg(cnt); }
    int GtCurGrdRw() override { return curRw; }

    int answer = 0;
    int asked = 0;
    QString ttl;
    QStringList calls;
    QList<int> rfrsh;
    CUsrClmnHdngs hdngs;
    CUsrClmnHdngs gvnHdngs;
    int curRw = 0;
};

// Rows of a query on the store's connection, each as the named columns' texts.
inline QList<QStringList> QryRws(CTlStrAcc& st, const QString& sql, const QStringList& cls, const CDbPrms& p = {})
{
    // lck is held until return, so no other use of the connection runs between the query and the
    // last row read.
    CDbAcc& db = st.GtDbAcc();
    auto lck = db.Lck();
    QList<QStringList> out;
    // A store that will not open or a failed query gives an empty list, the same as a query with
    // no rows.
    if (st.OpnTlStr() != 1 || db.ExctQry(sql, p) != 1) return out;
    while (db.MvNxt() == 1) {
        QStringList r;
        for (const QString& c : cls) r << db.GtStr(c);
        out << r;
    }
    return out;
}

// The rows the saving helper rewrites: version ver in column 9 and in the snippet.
inline void FillSvrRws(FakeBus& bus, int n, int ver)
{
    // Rows past the table's current end are added with an id of i+1 and name and address columns;
    // rows already there keep theirs. Column 9 and column 64 are rewritten every time: version 3,
    // row 0 gives "v3" and "v3 snippet 1". The table must have at least 65 columns.
    const QString v = QStringLiteral("v%1").arg(ver);
    for (int i = 0; i < n; ++i) {
        if (i >= bus.rws->GtRwCnt()) {
            QStringList r(bus.rws->GtClCnt());
            r[0] = QString::number(i + 1);
            r[10] = QStringLiteral("First%1").arg(i);
            r[11] = QStringLiteral("Last");
            r[12] = QStringLiteral("c%1@example.org").arg(i);
            bus.rws->AddRw(r);
        }
        bus.rws->StClVal(i, 9, v);
        bus.rws->StClVal(i, 64, QStringLiteral("%1 snippet %2").arg(v).arg(i + 1));
    }
}

}  // namespace tlstrfake
