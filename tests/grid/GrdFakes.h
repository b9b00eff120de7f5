#pragma once
// Fakes of what the result grid and its view reach outside the grid: a row table that counts
// its reads and writes (rows made on demand, so 100,000 of them cost nothing), the business
// logic and the preview.
#include "grid/CGrdBusSvc.h"
#include "grid/CGrdPrvwSvc.h"
#include "grid/CTLGridView.h"
#include "platform/WinMsg.h"
#include "stores/CGrdRwTbl.h"

#include <QList>
#include <QMenu>
#include <QUrl>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <unordered_map>
#include <vector>

namespace grdtest {

// Records the private messages a window receives (an event filter, so the window still gets them).
class MsgSpy : public QObject {
public:
    QList<QPair<unsigned, LPARAM>> msgs;
    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (ev->type() == WinMsgEvent::eventType()) {
            auto* m = static_cast<WinMsgEvent*>(ev);
            msgs.append({m->msg(), m->lParam()});
        }
        return false;
    }
    int Cnt(unsigned msg) const
    {
        return int(std::count_if(msgs.begin(), msgs.end(), [&](const auto& m) { return m.first == msg; }));
    }
};

// Row r of a plain table: record number r + 100, not visited, everything else empty.
inline QStringList PlnRw(int r)
{
    QStringList f(73, QString(""));
    f[0] = QString::number(r + 100);
    f[4] = QStringLiteral("0");
    f[10] = QStringLiteral("First%1").arg(r);
    return f;
}

class FakeRwTbl : public CGrdRwTbl {
public:
    explicit FakeRwTbl(int n, std::function<QStringList(int)> mk = PlnRw) : m_mk(std::move(mk)) { Rsz(n); }

    void Rsz(int n)
    {
        const int old = int(m_ord.size());
        m_ord.resize(std::size_t(n));
        for (int i = old; i < n; ++i) m_ord[std::size_t(i)] = i;
    }
    QStringList Row(int pos) const
    {
        const int b = m_ord[std::size_t(pos)];
        const auto it = m_chg.find(b);
        return it != m_chg.end() ? it->second : m_mk(b);
    }
    // A change of a row outside the grid: the generation moves as the real table's does.
    void Put(int pos, const QStringList& f)
    {
        m_chg[m_ord[std::size_t(pos)]] = f;
        ++gen;
    }
    void Del(int pos)
    {
        m_ord.erase(m_ord.begin() + pos);
        ++gen;
    }
    void RstCnts()
    {
        rwReads = 0;
        clReads = 0;
        rdRws.clear();
        writes.clear();
    }

    int GtRwCnt() const override { return int(m_ord.size()); }
    int GtRw(int rw, QStringList& vals) const override
    {
        ++rwReads;
        rdRws.insert(rw);
        if (rw < 0 || rw >= GtRwCnt()) return 0;
        vals = Row(rw);
        return 1;
    }
    QString GtClTxt(int rw, int cl) const override
    {
        ++clReads;
        if (rw < 0 || rw >= GtRwCnt()) return QString("");
        const QStringList f = Row(rw);
        return cl >= 0 && cl < f.size() ? f[cl] : QString("");
    }
    int StClVal(int rw, int cl, const QString& val) override
    {
        if (rw < 0 || rw >= GtRwCnt()) return 0;
        QStringList f = Row(rw);
        f[cl] = val;
        m_chg[m_ord[std::size_t(rw)]] = f;
        writes.push_back({rw, cl, val});
        ++gen;
        return 1;
    }
    int DelRw(int rw) override
    {
        if (rw < 0 || rw >= GtRwCnt()) return 0;
        dels.push_back(Row(rw).value(0));
        Del(rw);
        return 1;
    }
    // Reverses the order: enough to move every row but a middle one.
    int SrtRws(int srtCl, int dsc, int kyTyp, int) override
    {
        srts.push_back({srtCl, dsc, kyTyp});
        std::reverse(m_ord.begin(), m_ord.end());
        ++gen;
        return 1;
    }
    quint64 GtGen() const override { return gen; }
    // Counted afresh after each change (not as row reads: the real table keeps it).
    int GtChkdRwCnt() const override
    {
        if (m_chkdGen != gen || m_chkd < 0) {
            m_chkd = 0;
            for (int p = 0; p < GtRwCnt(); ++p) {
                const QStringList f = Row(p);
                m_chkd += f.size() > 2 && f[2] == QStringLiteral("1");
            }
            m_chkdGen = gen;
        }
        return m_chkd;
    }

    struct Wrt {
        int rw, cl;
        QString val;
    };
    struct Srt {
        int cl, dsc, kyTyp;
    };
    mutable int rwReads = 0;
    mutable int clReads = 0;  // single cells read
    mutable std::set<int> rdRws;
    std::vector<Wrt> writes;
    std::vector<Srt> srts;
    std::vector<QString> dels;  // record numbers of the removed rows
    quint64 gen = 0;

private:
    std::function<QStringList(int)> m_mk;
    std::vector<int> m_ord;
    std::unordered_map<int, QStringList> m_chg;
    mutable int m_chkd = -1;
    mutable quint64 m_chkdGen = 0;
};

class FakeBus : public CGrdBusSvc {
public:
    CGrdRwTbl* tbl = nullptr;
    CKwdDta* kwd = nullptr;
    QMap<int, QString> cptns;
    QMap<QString, int> tgIds;
    QList<QHash<int, int>> mps;
    int mnuBlds = 0;
    int rfrs = 0;

    CGrdRwTbl* GtTLGrdDBPtr() override { return tbl; }
    int GtKwdDtaPtr(CKwdDta*& k) override
    {
        k = kwd;
        return k ? 1 : 0;
    }
    int GtCurrGridDbRecCnt() override { return tbl ? tbl->GtRwCnt() : 0; }
    void RfrsGrdVw(int) override { ++rfrs; }
    int GtFldUiSts(int col, QString& cptn, int& tgId) override
    {
        cptn = cptns.value(col);
        tgId = tgIds.value(cptn);
        return 1;
    }
    int ShTmpMnu(int md, QWidget*, int, int) override
    {
        if (md == 2) ++mnuBlds;
        if (md == 0) ++mnuShws;
        return 1;
    }
    int mnuShws = 0;
    int GtTgIdByNm(const QString& nm) override { return tgIds.value(nm); }
    int AssgnNwClmnMp(const QHash<int, int>& mp) override
    {
        mps.append(mp);
        return 1;
    }

    // The field-tag menu's next answer: a name and its tag id (empty: dismissed).
    QString selTxt;
    int selId = 0;
    QList<QPair<int, int>> assgnd;              // column, tag id
    QStringList fldSts;                         // "+col caption tag" / "-col caption tag"
    QStringList cntrs;                          // texts of the found-count pane
    QStringList uses;                           // "+S name", "-S name", "+J name", "-J name"
    QList<int> usrFldRws;
    struct Ml {
        QString to, att, sbj, bdy;
    };
    QList<Ml> mls;
    QList<int> optShts;                         // modes the options sheet was run in
    QList<int> hstry;                           // rows written to the record history
    QList<int> mdfdFlgs;
    struct Mdfd {
        int recNo, row;
        QString pth;
        int rmvd;
    };
    QList<Mdfd> mdfd;

    QString GtSelTgTxt() override { return selTxt; }
    int GtSelTgId() override { return selId; }
    int AssgnNwClmnDtaInGrdDb(int col, int tg) override
    {
        assgnd.append({col, tg});
        return 1;
    }
    int StFldUiSts(int col, const QString& c, int tg) override
    {
        fldSts << QStringLiteral("+%1 %2 %3").arg(col).arg(c).arg(tg);
        return 1;
    }
    int RmvFldUiSts(int col, const QString& c, int tg) override
    {
        fldSts << QStringLiteral("-%1 %2 %3").arg(col).arg(c).arg(tg);
        return 1;
    }
    void UpdPrcFleCntr(const QString& sel) override { cntrs << sel; }
    void UpdCurRsmUsrFlds(int row) override { usrFldRws << row; }
    void IncRcrtStsUse(const QString& s) override { uses << QStringLiteral("+S ") + s; }
    void DecRcrtStsUse(const QString& s) override { uses << QStringLiteral("-S ") + s; }
    void IncJbCtgUse(const QString& s) override { uses << QStringLiteral("+J ") + s; }
    void DecJbCtgUse(const QString& s) override { uses << QStringLiteral("-J ") + s; }
    void SndRptAsEmal2(const QString& to, const QString& att, const QString& sbj, const QString& bdy) override
    {
        mls.append({to, att, sbj, bdy});
    }
    int RunOptSht(int md, const QString&, QWidget*) override
    {
        optShts << md;
        return 1;
    }
    int UpdRecrtStsInTlDb(int row) override
    {
        hstry << row;
        return 1;
    }
    void StSvdResMdfdFlg(int flg) override { mdfdFlgs << flg; }
    void StMdfdRecInfo(int recNo, int row, const QString& pth, int rmvd) override
    {
        mdfd.append({recNo, row, pth, rmvd});
    }
};

class FakePrvw : public CGrdPrvwQuietSvc {
public:
    struct Shwn {
        int row, mode;
    };
    QObject wnd;
    QList<Shwn> shwn;
    QList<int> idxs;
    int lyts = 0;
    int hds = 0;

    QObject* GtWnd() override { return &wnd; }
    void HdPopUpBar() override { ++hds; }
    void ShCurrRes(int row, int mode, int) override { shwn.append({row, mode}); }
    void RfrshHdrBarLyt() override { ++lyts; }
    void StCurRecIdx(int row) override { idxs.append(row); }
    QList<int> nxts;
    int cmntsVis = 0;
    QStringList cmntsCptns;
    void ShNxtResmInPrevw(int row) override { nxts.append(row); }
    int prvNxts = 0;
    void UpdPrvNxtBtns() override { ++prvNxts; }
    int GtCmntsVisSts() override { return cmntsVis; }
    void StCmntsWndTxt(const QString& cptn, const QString&) override { cmntsCptns << cptn; }
    QList<int> rfrshd;
    void RfrshRw(int row) override { rfrshd.append(row); }
};

class FakeMnWnd : public CGrdMnWndQuietSvc {
public:
    int shwn = 0;
    QList<int> cmds;
    void ShPne() override { ++shwn; }
    void OnCmd(int id) override { cmds << id; }
};

// The services of a view under test, every one a fake.
struct FakeSvcs {
    FakeBus bus;
    FakePrvw prvw;
    FakeMnWnd mn;
    QList<int> chkd;
    int clrFlg = 0;
    QStringList sts{QStringLiteral("Hired"), QStringLiteral("On Hold")};
    QStringList jbs{QStringLiteral("Welder")};
    QString brw = QStringLiteral("/usr/bin/firefox");
    QList<QUrl> opnd;
    // The pop-up menu's items as shown ("id text", "-" for a separator), and what to choose.
    QStringList mnuItms;
    int mnuChc = 0;

    CGrdVwSvcs Svcs()
    {
        CGrdVwSvcs s;
        s.bus = &bus;
        s.prvw = &prvw;
        s.mnWnd = &mn;
        s.chkRecInTlDB = [this](int r) {
            chkd.append(r);
            return 1;
        };
        s.clrUsrFldFlg = [this] { return clrFlg; };
        s.usrSts = [this] { return sts; };
        s.usrJbs = [this] { return jbs; };
        s.defBrw = [this] { return brw; };
        s.opnUrl = [this](const QUrl& u) {
            opnd << u;
            return true;
        };
        s.exMnu = [this](QMenu& m, const QPoint&) -> QAction* {
            mnuItms.clear();
            QAction* chc = nullptr;
            for (QAction* a : m.actions()) {
                mnuItms << (a->isSeparator() ? QStringLiteral("-") : QStringLiteral("%1 %2").arg(a->data().toInt()).arg(a->text()));
                if (!a->isSeparator() && a->data().toInt() == mnuChc) chc = a;
            }
            return chc;
        };
        return s;
    }
};

}  // namespace grdtest
