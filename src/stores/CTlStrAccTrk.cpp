// Change tracking of the open saved result set: what the user changed since it was loaded or
// saved, the question before leaving it, and the restore of the stored values.
#include "CGrdDb.h"
#include "CGrdDbStr.h"
#include "CGrddbFctry.h"
#include "CTlStrAcc.h"
#include "CTlStrSchm.h"
#include "StrObjs.h"
#include "core/CLogFile.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "platform/PlnMsgBx.h"

#include <QMessageBox>

#include <optional>

namespace {

constexpr int kClRecNo = 0;
constexpr int kClMlNo = 61;
constexpr int kClCnv = 63;
constexpr int kClEmlSnd = 45;  // the address the row sends, not stored: read back from the shown one

int AskSvBx(const QString& name)
{
    return PlnMsgBx(QMessageBox::Question, QStringLiteral("Talentra Pro - Save Search Results"),
                    QStringLiteral("The File \"%1\" has been modified.\nDo you want to save your changes?").arg(name),
                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
               ? 1
               : 0;
}

}  // namespace

void CTlStrAcc::StSvdResMdfdFlg(int flg)
{
    if (flg == 0) {
        m_RecTbl.clear();
        m_RecPthTbl.clear();
        m_RmvdRws.clear();
        m_RldRecs.clear();
    }
    m_nSvdResMdfd = flg;
}

void CTlStrAcc::StMdfdRecInfo(int recNo, int rw, const QString& pth, int rmvd)
{
    m_RecTbl.insert(recNo, rw);
    m_RecPthTbl.insert(recNo, pth);
    if (rmvd == 1) m_RmvdRws.append(quint32(rw));
}

int CTlStrAcc::GtMdfdRecInfo(int recNo, int& rmvd, QString& pth) const
{
    rmvd = 0;
    const auto r = m_RecTbl.constFind(recNo);
    const auto p = m_RecPthTbl.constFind(recNo);
    if (r == m_RecTbl.cend() || p == m_RecPthTbl.cend()) return -1;
    pth = p.value();
    rmvd = m_RmvdRws.contains(quint32(r.value())) ? 1 : 0;
    return r.value();
}

QString CTlStrAcc::GtMdfdRecIdLst() const
{
    QStringList ids;
    for (auto it = m_RecTbl.cbegin(); it != m_RecTbl.cend(); ++it) ids << QString::number(it.key());
    return ids.join(QLatin1Char(','));
}

void CTlStrAcc::StRldRec(int recNo) { m_RldRecs.insert(recNo); }

int CTlStrAcc::IsRldRec(int recNo) const { return m_RldRecs.contains(recNo) ? 1 : 0; }

int CTlStrAcc::ChkNSvSvdResChngs()
{
    if (m_nSvdResMdfd != 1) return 1;
    const QString name = GtSvdSrchResNme();
    if (name.isEmpty()) return 1;
    if ((m_Wnd ? m_Wnd->AskSvChngs(name) : AskSvBx(name)) == 1) {
        if (UpdSvdSrchRes(name) != 1) {
            // The old set stays as it was stored; the changes stay in the grid and recorded,
            // so the next question may save them.
            WrtLg(QStringLiteral(" -- ChkNSvSvdResChngs -- Saving the changes failed -- "));
            if (m_Wnd) m_Wnd->ShSvFld(name);
            return -1;
        }
    } else {
        if (m_Wnd) m_Wnd->StStsTxt(QStringLiteral("Please wait while re-loading the result(s) may take few minutes..."), 1);
        ReLdSrchRes(name);
        if (m_Wnd) m_Wnd->StStsTxt(QString(), 1);
    }
    StSvdResMdfdFlg(0);
    return 1;
}

QHash<int, int> CTlStrAcc::RecRwMp(const CGrdDbStr& tbl)
{
    QHash<int, int> mp;
    const int n = tbl.GtRwCnt();
    mp.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString v = tbl.GtClTxt(i, kClRecNo).trimmed();
        if (!v.isEmpty() && !mp.contains(v.toInt())) mp.insert(v.toInt(), i);  // the first row, as a scan finds it
    }
    return mp;
}

int CTlStrAcc::ReLdSrchRes(const QString& name)
{
    struct CWtCrsr {
        CTlStrWndSvc* w;
        explicit CWtCrsr(CTlStrWndSvc* wnd) : w(wnd)
        {
            if (w) w->ShWtCrsr(1);
        }
        ~CWtCrsr()
        {
            if (w) w->ShWtCrsr(0);
        }
        CWtCrsr(const CWtCrsr&) = delete;
        CWtCrsr& operator=(const CWtCrsr&) = delete;
    };
    return RunGrd("ReLdSrchRes", 0, [&]() -> int {
        const CWtCrsr crsr(m_Wnd);
        const QString guid = GtSvdGuid(name);
        if (guid.isEmpty()) {
            WrtLg(QStringLiteral(" -- ReLdSrchRes -- Invalid GUID for load results -- "));
            return -1;
        }
        GtUsrFldMpsInfoNUpdGrd(guid);
        if (m_RecTbl.isEmpty()) return 1;
        CGrdDbStr* rws = nullptr;
        CMlDbStr* ml = nullptr;
        if (!GtCurRwsNMl(rws, ml, "ReLdSrchRes")) return -1;
        QList<QStringList> svd;
        SlctSvdRws(guid, svd);
        const std::vector<CSvdCl>& mp = CTlStrSchm::SvdClMp();
        const int fnmIdx = CTlStrSchm::SrchRsltsStr().ClIdx(u"vFileName");
        // Made once, on the first record not at its recorded row: one scan of the table per
        // record made restoring thousands of removed rows take most of a minute. Rows added
        // back go to the end and are not looked up again.
        std::optional<QHash<int, int>> rwOf;
        for (const QStringList& tv : svd) {
            const int n = tv.value(1).toInt();
            if (!m_RecTbl.contains(n)) continue;
            int rmvd = 0;
            QString pth;
            int r = GtMdfdRecInfo(n, rmvd, pth);
            // Keyed by record number: edits in place are recorded without a path, so a key by
            // path restored only the first of them.
            if (IsRldRec(n) == 1) continue;
            StRldRec(n);

            QStringList row = NwSvdRw(rws->GtClCnt());
            if (!row.isEmpty()) row[kClRecNo] = QString::number(n);
            RdSvdRw(tv, row, true);
            // Rows before it may have left the grid since the change was recorded: the record
            // is found by its number, never by the row it had.
            if (r < 0 || r >= rws->GtRwCnt() || rws->GtClTxt(r, kClRecNo).trimmed().toInt() != n) {
                if (!rwOf) rwOf = RecRwMp(*rws);
                r = rwOf->value(n, -1);
            }
            if (r < 0) {
                if (rmvd != 1) continue;
                WrtLg(QStringLiteral(" -- ReLdSrchRes -- Resume DELETED so retrieving back %1  -- ").arg(tv.value(fnmIdx)));
                int h = 0;
                QString cmnts;
                if (!RcnvRw(row, *ml, h, cmnts)) continue;
                if (ChkKwdStr() == 1) ParsKwdCntNStor(row, row.value(21));
                IncGrdResCnt();
                rws->AddRw(row);
                if (m_Bus) m_Bus->UpdPrcFleCntr(QString());
                continue;
            }
            for (const CSvdCl& c : mp)
                if (c.rw > kClRecNo && c.rw != kClMlNo && c.rw != kClCnv && c.rw < row.size())
                    rws->StClVal(r, c.rw, row.at(c.rw));
            // The address the row sends goes back with the address it shows.
            rws->StClVal(r, kClEmlSnd, row.value(kClEmlSnd));
            rws->StClVal(r, 64, row.value(64));
        }
        if (m_Wnd) {
            if (m_Bus) m_Wnd->StGrdRwCnt(m_Bus->GtCurrGridDbRecCnt());
            m_Wnd->UpdSelSts();
            m_Wnd->PstPrvwShRw(m_Wnd->GtCurGrdRw());
        }
        return 1;
    });
}

void CTlStrAcc::ChkNDelCurrEmtGrd()
{
    RunGrdVoid("CTlStrAcc", "ChkNDelCurrEmtGrd", [&] {
        if (GlblSt::NwRsFlg != 1) return;
        CGrddbFctry* f = GtGrdDbFctryPtr();
        const int idx = f->GtGrdDbCnt() - 1;
        CGrdDb* db = f->GtGrdDbAt(idx);
        if (db && (!db->GtGrdDbStr() || db->GtGrdDbStr()->GtRwCnt() > 0)) return;
        GlblSt::NwRsFlg = 0;
        f->DelGrdDbTmpFls(idx);
    });
}
