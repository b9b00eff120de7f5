// Saved result sets of the store database: writing, loading, rewriting and deleting a set,
// its user-column captions and the store mail messages of its rows.
#include "CGrdDb.h"
#include "CGrdDbStr.h"
#include "CGrddbFctry.h"
#include "CKwdDta.h"
#include "CMlDbStr.h"
#include "CTlStrAcc.h"
#include "CTlStrSchm.h"
#include "StrObjs.h"
#include "core/CLogFile.h"
#include "core/CTxtFlHlpr.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kSvdTxtDir = QStringLiteral("SavedSelTxtFiles");
const QString kPgDir = QStringLiteral("SavePPDDB");
const QString kDelFld = QStringLiteral("Adding Records in Db failes ");
constexpr int kTwoLnMx = 254;  // characters of the keyword text a saved row keeps
constexpr int kClMlNo = 61;    // the row's message in its result set's mail store
constexpr int kClCnv = 63;     // the row's converted file
constexpr int kClHdr = 49;
constexpr int kClSnpt = 64;
constexpr int kClPth = 37;
constexpr int kClKwds = 21;
constexpr int kClCmnt = 3;
constexpr int kClVstd = 4;
constexpr int kUsrCl1 = 28;
constexpr int kUsrClCnt = 8;
constexpr int kClEml = 12;     // the e-mail address as shown
constexpr int kClEmlSnd = 45;  // the address the preview, the transfers and Send Email read
constexpr int kFrstPrsdCl = 10;
constexpr int kLstPrsdCl = 46;

void Lg(const QString& txt) { WrtLg(txt); }

}  // namespace

// Builds an empty grid row of n cells, as a grab would start it. A negative n gives an empty list.
// With n = 65, every cell is "0" and then cells 10 through 46 are cleared to empty text.
QStringList CTlStrAcc::NwSvdRw(int n)
{
    // As a grab starts a row: flags and counts "0", the contact cells empty. The stored
    // columns overwrite their cells; the ones a set does not store (comments mark, keyword
    // counts, the last fixed column) keep the grab's start.
    QStringList row(qsizetype(std::max(n, 0)), QStringLiteral("0"));
    // The bound on the row size keeps short rows in range: with n = 20, only cells 10 to 19 are
    // cleared.
    for (int c = kFrstPrsdCl; c <= kLstPrsdCl && c < row.size(); ++c) row[c] = QString();
    return row;
}

// Looks up a saved set's GUID, and optionally its keyword string, by the name it was saved under.
// The connection lock is held for the whole read. On a failed open or query, or when no row
// matches, the result is empty and kwds is left as it was. If several rows carry the name, the
// values of the last one read win.
QString CTlStrAcc::GtSvdGuid(const QString& name, QString* kwds)
{
    const CDbTbl& mt = CTlStrSchm::MapNmeStr();
    auto lck = m_Db.Lck();
    QString guid;
    // The name is bound through column 0 of the map table, so it is passed with that column's
    // type.
    if (OpnTlStr() != 1 ||
        m_Db.ExctQry(QStringLiteral("SELECT vGUID, vKeywords FROM TBL_MAP_NAME_STORE WHERE vMapName = ?"),
                     {mt.Val(0, name)}) != 1)
        return guid;
    while (m_Db.MvNxt() == 1) {
        guid = m_Db.GtStr(QStringLiteral("vGUID"));
        if (kwds) *kwds = m_Db.GtStr(QStringLiteral("vKeywords"));
    }
    return guid;
}

// ---- Writing a set ----------------------------------------------------------------------

int CTlStrAcc::InsRecInStor(const QString& guid)
{
    // Saves every row of the current grid under guid in one transaction. Returns 1 on success, 0
    // when no grid table can be had, and -1 when the store cannot be opened or any insert or the
    // commit fails.
    return RunGrdLn(QStringLiteral(" -- InsRecInStor --  Exception Raised -- "), -1, [&]() -> int {
        CGrdDbStr* tbl = m_Bus ? m_Bus->GtTLGrdDBPtr() : nullptr;
        if (!tbl) {
            Lg(QStringLiteral(" -- InsRecInStor --  Could Not get Grid db Pointer -- "));
            return 0;
        }
        // Gathers the page copies and mail messages that InsRws creates, so they can be removed if
        // the rows do not survive.
        CSvUndo undo;
        int rc = -1;
        {
            auto lck = m_Db.Lck();
            if (OpnTlStr() == 1) {
                CDbTrn trn(m_Db);
                rc = trn.IsOk() ? InsRws(guid, *tbl, undo) : -1;
                // A row count of 1 from InsRws is not enough: the rows only stay if the commit
                // also returns 1.
                if (rc == 1 && trn.Cmt() != 1) rc = -1;
            } else {
                Lg(QStringLiteral(" -- InsRecInStor --  Adding Records in Db FAILED -- "));
            }
        }
        // The cleanup runs after the lock scope has ended, so the mail store is reached without
        // holding the connection lock.
        if (rc != 1) {
            // Nothing of the rolled-back rows may stay behind.
            DelStrMsgs(undo.msgs);
            for (const QString& f : undo.fls) QFile::remove(f);
        }
        return rc;
    });
}

// Inserts one stored row per grid row, in grid order. The user-column captions are saved first;
// their result does not stop the rows. The first failing insert returns -1, and the rows already
// inserted are left to the caller's transaction.
int CTlStrAcc::InsRws(const QString& guid, CGrdDbStr& tbl, CSvUndo& undo)
{
    SveUsrFldMpsInfo(guid);
    const CDbTbl& t = CTlStrSchm::SrchRsltsStr();
    const std::vector<CSvdCl>& mp = CTlStrSchm::SvdClMp();
    const QString sql = t.InsSql();
    const QString pgDir = m_Dir + kPgDir + QLatin1Char('/');
    const int n = tbl.GtRwCnt();
    for (int i = 0; i < n; ++i) {
        QStringList rw;
        tbl.GtRw(i, rw);
        // Column 17 is stored trimmed. An empty value becomes "0".
        QString exp = rw.value(17).trimmed();
        if (exp.isEmpty()) exp = QStringLiteral("0");
        QString pth = rw.value(kClPth).trimmed();
        // Selected-text files are moved into the saved-text folder. The grid cell is given the new
        // path so that the grid and the stored row name the same file.
        if (CUtls::GtFlTyp(pth) == kFlTypSelTxt) {
            const QString mvd = MvRsm2SvdTxtFlsFld(pth);
            if (!mvd.isEmpty()) {
                if (mvd != pth) tbl.StClVal(i, kClPth, mvd);
                pth = mvd;
            }
        }
        // While the page flag is 1, each row's file is also copied under a unique name into the
        // page folder. The stored path then names that copy, which is also recorded for removal.
        if (GlblSt::PpdGrdFlg == 1) {
            QDir().mkpath(pgDir);
            const QString tgt = CUtls::GtUnqFlNme(pgDir + CUtls::GtFlNme(pth));
            // A page that could not be copied keeps its own path rather than naming an empty file.
            if (!tgt.isEmpty() && CUtls::CpyToRsrvdFl(pth, tgt) == 1) {
                undo.fls << tgt;
                pth = tgt;
            } else if (!tgt.isEmpty()) {
                QFile::remove(tgt);
            }
        }
        // The snippet and header go into the store mail database. Only a non-negative message
        // number is recorded for undo, but the stored cell takes m as it is, so a failed save is
        // stored as that negative number.
        const int m = SveDtaInStrMlDb(rw.value(kClSnpt), rw.value(kClHdr));
        if (m >= 0) undo.msgs << m;
        CDbPrms p;
        p.reserve(mp.size());
        // Map entry k fills table column k, so the column map and the table's columns must have
        // the same order and count.
        for (int k = 0; k < int(mp.size()); ++k) {
            const CSvdCl& c = mp[std::size_t(k)];
            QString v;
            switch (c.src) {
            case CSvdCl::kCl: v = rw.value(c.rw); break;
            case CSvdCl::kGuid: v = guid; break;
            case CSvdCl::kEmpt: break;
            case CSvdCl::kPth: v = pth; break;
            case CSvdCl::kExp: v = exp; break;
            case CSvdCl::kTwoLn: v = CUtls::GtFstNChrs(rw.value(c.rw), kTwoLnMx); break;
            case CSvdCl::kMlNo: v = QString::number(m); break;
            }
            p.push_back(t.Val(k, v));
        }
        if (m_Db.ExecuteDDL(sql, p) != 1) {
            Lg(QStringLiteral(" -- InsRecInStor --  Adding Records in Db FAILED -- "));
            return -1;
        }
    }
    return 1;
}

// Rewrites a saved set from the current grid under its existing GUID. The old message numbers are
// read, the rows deleted and the new ones inserted, all in one transaction. The old messages are
// removed only after that transaction commits. An unknown name gives -1.
int CTlStrAcc::UpdSvdSrchRes(const QString& name)
{
    const QString guid = GtSvdGuid(name);
    if (guid.isEmpty()) return -1;
    QList<int> old;
    int rc = -1;
    {
        auto lck = m_Db.Lck();
        if (OpnTlStr() != 1) return -1;
        CDbTrn trn(m_Db);
        if (!trn.IsOk()) return -1;
        // The numbers must be read before the DELETE, because the rows that hold them are gone
        // afterwards.
        old = GtSvdMsgNos(guid);
        if (m_Db.ExecuteDDL(QStringLiteral("DELETE FROM TBL_SEARCHRESULTSSTORE WHERE vGUID = ?"), {guid}) != 1) {
            Lg(kDelFld);
            return -1;
        }
        rc = InsRecInStor(guid);
        if (rc == 1 && trn.Cmt() != 1) rc = -1;
    }
    if (rc != 1) return rc;
    // Deletion is queued rather than done if an outer transaction is still open.
    DelMsgsAftrCmt(old);
    StSvdResMdfdFlg(0);
    // Once the set is rewritten: a failed rewrite changes neither the set nor the history.
    UpdHstryTbl();
    return 1;
}

// ---- Deleting a set ---------------------------------------------------------------------

QList<int> CTlStrAcc::GtSvdMsgNos(const QString& guid)
{
    // Collects the mail message numbers stored in a set's rows. Empty cells and negative numbers
    // are skipped: cells "3", "" and "-1" give just [3]. A failed open or query gives an empty
    // list.
    QList<int> out;
    auto lck = m_Db.Lck();
    if (OpnTlStr() != 1 ||
        m_Db.ExctQry(QStringLiteral("SELECT nGoogleViewMailDbNo FROM TBL_SEARCHRESULTSSTORE WHERE vGUID = ?"), {guid}) != 1)
        return out;
    while (m_Db.MvNxt() == 1)
        if (!m_Db.GtStr(QStringLiteral("nGoogleViewMailDbNo")).isEmpty())
            if (const int m = m_Db.GtInt(QStringLiteral("nGoogleViewMailDbNo")); m >= 0) out << m;
    return out;
}

// Deletes the given messages under the mail mutex, opening the mail store first if needed. If the
// store cannot be opened, nothing is deleted and nothing is reported.
void CTlStrAcc::DelStrMsgs(const QList<int>& nos)
{
    if (nos.isEmpty()) return;
    std::lock_guard lck(m_MlMtx);
    if (!m_nStrMlDbOpn && OpnStrMlDb() != 1) return;
    if (!m_StrMlDb) return;
    for (const int m : nos) m_StrMlDb->DelMsg(m);
}

// Adds the numbers to the pending list. Outside a transaction, it deletes the whole pending list
// at once, including numbers queued by earlier calls, and leaves the list empty.
void CTlStrAcc::DelMsgsAftrCmt(const QList<int>& nos)
{
    // Inside a caller's transaction the rows that refer to them are gone only once it
    // commits (FlshMsgDels); until then the messages stay.
    auto lck = m_Db.Lck();
    m_PndMsgDels += nos;
    if (m_Db.InTrn()) return;
    DelStrMsgs(std::exchange(m_PndMsgDels, {}));
}

// Removes a set's mail messages but leaves its rows. Returns -1 for an empty GUID, a missing
// mail-store object or a store that cannot be opened.
int CTlStrAcc::DelMldbInfo(const QString& guid)
{
    return RunGrd("DelMldbInfo", 0, [&]() -> int {
        {
            std::lock_guard lck(m_MlMtx);
            if (guid.isEmpty() || !m_StrMlDb) return -1;
            if (!m_nStrMlDbOpn && OpnStrMlDb() != 1) return -1;
        }
        // The mail mutex scope has already ended here, because DelStrMsgs takes that mutex itself.
        DelStrMsgs(GtSvdMsgNos(guid));
        return 1;
    });
}

// Deletes a saved set, both its result rows and its name entry, in one transaction. Its messages
// are deleted only once the commit has succeeded.
int CTlStrAcc::DelSvdSrchRes(const QString& name)
{
    const QString guid = GtSvdGuid(name);
    if (guid.isEmpty()) return -1;
    QList<int> old;
    {
        auto lck = m_Db.Lck();
        CDbTrn trn(m_Db);
        if (!trn.IsOk()) return -1;
        old = GtSvdMsgNos(guid);
        // A failure on either table returns before the commit, so neither table loses its rows.
        for (const QString& tbl : {QStringLiteral("TBL_SEARCHRESULTSSTORE"), QStringLiteral("TBL_MAP_NAME_STORE")}) {
            if (m_Db.ExecuteDDL(QStringLiteral("DELETE FROM %1 WHERE vGUID = ?").arg(tbl), {guid}) != 1) {
                Lg(kDelFld);
                return -1;
            }
        }
        if (trn.Cmt() != 1) return -1;
    }
    DelMsgsAftrCmt(old);
    return 1;
}

// ---- User-column captions ---------------------------------------------------------------

int CTlStrAcc::SveUsrFldMpsInfo(const QString& guid)
{
    // Replaces the caption row kept for guid with the window's captions for the eight user columns
    // 28 to 35. If any of the eight captions is missing, it returns -1 without touching the
    // database. The delete and the insert share one transaction.
    CUsrClmnHdngs hd;
    if (m_Wnd) m_Wnd->GtUsrClmnHdngs(hd);
    QStringList cps;
    for (int c = kUsrCl1; c < kUsrCl1 + kUsrClCnt; ++c)
        if (hd.contains(c)) cps << hd.value(c);
    if (cps.size() < kUsrClCnt) return -1;

    const CDbTbl& t = CTlStrSchm::SrchRsltsUsrFlds();
    auto lck = m_Db.Lck();
    if (OpnTlStr() != 1) return -1;
    CDbTrn trn(m_Db);
    if (!trn.IsOk() ||
        m_Db.ExecuteDDL(QStringLiteral("DELETE FROM TBL_SEARCHRESULTS_USERFIELDS_STORE WHERE vGUID = ?"), {guid}) != 1) {
        Lg(QStringLiteral(" -- CTlStrAcc -- SveUsrFldMpsInfo -- Deleting Records for User fields mapping failed in DB -- "));
        return -1;
    }
    CDbPrms p;
    // Table column 0 takes the GUID, and column i takes caption i-1. Any column past the eighth
    // caption gets empty text.
    for (int i = 0; i < int(t.cls.size()); ++i) p.push_back(t.Val(i, i == 0 ? guid : cps.value(i - 1)));
    if (m_Db.ExecuteDDL(t.InsSql(), p) != 1 || trn.Cmt() != 1) {
        Lg(QStringLiteral(" -- CTlStrAcc -- SveUsrFldMpsInfo -- Insertion of Map FileName Failed in The DB -- "));
        return -1;
    }
    return 1;
}

// Reads the stored captions vUserCol1 to vUserCol8 into the headings for columns 28 to 35 and
// hands them to the window. If no row matches, empty headings are still handed over. A failed
// query returns -1 and leaves the window untouched.
int CTlStrAcc::GtUsrFldMpsInfoNUpdGrd(const QString& guid)
{
    CUsrClmnHdngs hd;
    {
        auto lck = m_Db.Lck();
        bool ok = OpnTlStr() == 1 &&
                  m_Db.ExctQry(QStringLiteral("SELECT * FROM TBL_SEARCHRESULTS_USERFIELDS_STORE WHERE vGUID = ?"), {guid}) == 1;
        while (ok && m_Db.MvNxt() == 1)
            for (int i = 0; i < kUsrClCnt; ++i)
                hd.insert(kUsrCl1 + i, m_Db.GtStr(QStringLiteral("vUserCol%1").arg(i + 1)));
        if (!ok || m_Db.QryFld()) {
            Lg(QStringLiteral(" -- CTlStrAcc -- GtUsrFldMpsInfoNUpdGrd -- Retrieving records for User fields mapping failed in DB -- "));
            return -1;
        }
    }
    // The window is called only after the connection lock has been released.
    if (m_Wnd) m_Wnd->StUsrClmnHdngs(hd);
    return 1;
}

// Moves a file into the saved-text folder by copying it and then deleting the source. Returns the
// new path, or the original path when the file is already in that folder, does not exist, or
// cannot be copied.
QString CTlStrAcc::MvRsm2SvdTxtFlsFld(const QString& pth)
{
    return RunGrd("CTlStrAcs", "MvRsm2SvdTxtFlsFld", QString(), [&]() -> QString {
        if (pth.contains(kSvdTxtDir)) return pth;
        const QString dir = m_Dir + kSvdTxtDir;
        if (!QFileInfo::exists(dir)) QDir().mkpath(dir);
        if (!QFileInfo::exists(pth)) return pth;
        // A file of the same name already there keeps its place: this one gets a name of its own.
        const QString tgt = CUtls::GtUnqFlNme(dir + QLatin1Char('/') + CUtls::GtFlNme(pth));
        if (tgt.isEmpty()) return pth;
        // After a failed copy, the partly written target is removed and the source stays where it
        // was.
        if (CUtls::CpyToRsrvdFl(pth, tgt) != 1) {
            QFile::remove(tgt);
            return pth;
        }
        // The source is removed only once the copy has succeeded.
        QFile::remove(pth);
        return tgt;
    });
}

// ---- Loading a set ----------------------------------------------------------------------

bool CTlStrAcc::SlctSvdRws(const QString& guid, QList<QStringList>& out)
{
    // Read whole before any row is worked on: the load converts files and lets the windows
    // handle their events, and the worker needs the connection meanwhile.
    const CDbTbl& t = CTlStrSchm::SrchRsltsStr();
    // Appends each stored row of the set to out, without clearing it first. Each row is a list of
    // strings in table column order, sorted by record number, with ties kept in insertion order.
    // Returns false on a failed open or query, or when the query reports a fault.
    auto lck = m_Db.Lck();
    if (OpnTlStr() != 1 ||
        m_Db.ExctQry(QStringLiteral("SELECT * FROM TBL_SEARCHRESULTSSTORE WHERE vGUID = ? ORDER BY nActualRecordNo, rowid"),
                     {guid}) != 1)
        return false;
    while (m_Db.MvNxt() == 1) {
        QStringList tv;
        tv.reserve(qsizetype(t.cls.size()));
        for (const CDbCl& c : t.cls) tv << m_Db.GtStr(c.nme);
        out << tv;
    }
    return !m_Db.QryFld();
}

// Writes a stored row back into the grid cells named by the column map. INT columns are passed
// through toInt, so an empty value reads as "0" and "007" reads as "7".
void CTlStrAcc::RdSvdRw(const QStringList& tv, QStringList& row, bool rstr)
{
    const CDbTbl& t = CTlStrSchm::SrchRsltsStr();
    const std::vector<CSvdCl>& mp = CTlStrSchm::SvdClMp();
    int mlNo = -1;
    for (int k = 0; k < int(mp.size()); ++k) {
        const CSvdCl& c = mp[std::size_t(k)];
        const QString& v = tv.value(k);
        // The message number is taken before the skip test below, so the message is read even when
        // a restore keeps the row's own number.
        if (c.src == CSvdCl::kMlNo) mlNo = v.isEmpty() ? -1 : v.toInt();
        // A restore keeps the row's own message and converted file in its result set.
        if (c.rw < 0 || c.rw >= row.size() || (rstr && (c.rw == kClMlNo || c.rw == kClCnv))) continue;
        row[c.rw] = t.cls[std::size_t(k)].typ == QLatin1String("INT") ? QString::number(v.toInt()) : v;
    }
    // A set stores the address once, as shown; the row sends what it shows, as after an edit
    // of the e-mail cell.
    if (kClEml < row.size() && kClEmlSnd < row.size()) row[kClEmlSnd] = row[kClEml];
    QString hdr;
    // A missing or empty stored number gives -1 here.
    const QString bdy = GtDtaFrmStrMlDb(mlNo, hdr);
    if (kClSnpt < row.size()) row[kClSnpt] = bdy;
    if (kClHdr < row.size()) row[kClHdr] = hdr;
}

// Fetches the current grid and mail tables. On failure, it ends the grab state in the window, logs
// under the caller's name and returns false.
bool CTlStrAcc::GtCurRwsNMl(CGrdDbStr*& rws, CMlDbStr*& ml, const char* fn)
{
    if (m_Bus && m_Bus->GtGrdDBMlDBPtr(rws, ml) == 1 && rws && ml) return true;
    if (m_Wnd) m_Wnd->OnGrbCmplt();
    Lg(QStringLiteral(" -- %1 -- Could Not Get One of The Grid DB or Mail DB Pointers -- ").arg(QLatin1String(fn)));
    return false;
}

// Converts the row's file to text and adds a new message to ml. The header comes from the plain
// file and the body from the text file, with notes from the history only when that lookup returned
// 1. The row is then given the text path and the new message number. Without a bus, or when
// conversion returns 0 or less, it returns false and the row is unchanged.
bool CTlStrAcc::RcnvRw(QStringList& row, CMlDbStr& ml, int& h, QString& cmnts)
{
    QString txtPth;
    QString plnPth;
    if (!m_Bus || m_Bus->CnvResToTxt(row.value(kClPth), txtPth, plnPth, kFlTypTxt) <= 0) return false;
    const CTxtFlHlpr fh;
    h = GtCmntsFrmHstry(row, cmnts);
    CMlMsg msg;
    msg.StHdr(fh.RdWhlFl(plnPth));
    msg.StBdy(fh.RdWhlFl(txtPth));
    if (h == 1) msg.StNts(cmnts);
    const int no = ml.AddMsg(msg, 0);
    if (kClCnv < row.size()) row[kClCnv] = txtPth;
    if (kClMlNo < row.size()) row[kClMlNo] = QString::number(no);
    return true;
}

// Clears the grid and starts a grab, then refills the grid from the set saved under name. The UI
// steps at the end run even when the rows could not be read, and the result is still 1 in that
// case. Only an unknown name or missing tables give -1.
int CTlStrAcc::LdSrchRes(const QString& name, CLdPrgsSvc* dlg)
{
    return RunGrd("LdSrchRes", 0, [&]() -> int {
        if (m_Wnd) {
            m_Wnd->ShEmptRes(1);
            m_Wnd->ClrKwdCmb(1);
            m_Wnd->RunPause();
        }
        QString kwds;
        const QString guid = GtSvdGuid(name, &kwds);
        if (guid.isEmpty()) {
            Lg(QStringLiteral(" -- LdSrchRes -- Invalid GUID for load results -- "));
            return -1;
        }
        StKwdStr(kwds);
        GlblSt::SvdResLdFlg = 1;
        GlblSt::GrdResCnt = 0;
        if (m_Wnd) {
            m_Wnd->StSrchKwdTxt(QString());
            m_Wnd->RstStsTxts();
            m_Wnd->PrpGrd4NwRsts(1);
        }
        if (m_Bus) {
            m_Bus->SveLstSelRwInfInGrdStr();
            m_Bus->DelCurEmptGrdDb(0);
        }
        if (m_Wnd) m_Wnd->OnGrbStrt();
        ChkNDelCurrEmtGrd();
        if (m_Bus) m_Bus->AllGrdStrGrbPrc(0, 1);
        StSvdSrchResNme(name);

        CGrdDb* cur = GtGrdDbFctryPtr()->GtCurGrdDb();
        CGrdDbStr* rws = nullptr;
        CMlDbStr* ml = nullptr;
        if (!GtCurRwsNMl(rws, ml, "LdSrchRes")) return -1;
        GtUsrFldMpsInfoNUpdGrd(guid);

        // The count only sizes the progress dialog. Zero leaves the dialog untouched.
        int ttl = 0;
        {
            auto lck = m_Db.Lck();
            if (m_Db.ExctQry(QStringLiteral("SELECT Count(*) AS TOTALCOUNT FROM TBL_SEARCHRESULTSSTORE WHERE vGUID = ?"),
                             {guid}) == 1)
                while (m_Db.MvNxt() == 1) ttl = m_Db.GtInt(QStringLiteral("TOTALCOUNT"));
        }
        if (dlg && ttl > 0) dlg->PstLdPrgs(ttl);

        QList<QStringList> svd;
        const bool slctd = SlctSvdRws(guid, svd);
        GlblSt::LdAbrtFlg = 0;
        if (slctd) {
            if (cur) {
                cur->StLdAbrtFlg(0);
                cur->StFlNme(GtSvdSrchResNme());
            }
            // The flag is reset, then set to 1 by the first row that has a snippet.
            GlblSt::PpdGrdFlg = 0;
            int cnt = 0;
            for (const QStringList& tv : svd) {
                // Abort is checked before each row. Rows already added stay in the grid.
                if (GlblSt::LdAbrtFlg == 1) {
                    if (cur) cur->StLdAbrtFlg(1);
                    break;
                }
                if (++cnt == 1) GlblSt::RsltsAvlFlg = 1;
                if (dlg && ttl > 0) dlg->DsblNPstLdPrgs(ttl);
                // The row is sized to the current grid, not to the stored table.
                QStringList row = NwSvdRw(rws->GtClCnt());
                RdSvdRw(tv, row, false);
                if (!row.value(kClSnpt).isEmpty() && GlblSt::PpdGrdFlg == 0) GlblSt::PpdGrdFlg = 1;
                int h = 0;
                QString cmnts;
                if (RcnvRw(row, *ml, h, cmnts)) {
                    // Visited is 1 whenever the history lookup returned 1 or more. The comment
                    // mark is 1 only when there is comment text.
                    if (kClVstd < row.size()) row[kClVstd] = h >= 1 ? QStringLiteral("1") : QStringLiteral("0");
                    if (kClCmnt < row.size()) row[kClCmnt] = cmnts.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
                    const int kwdActv = ChkKwdStr();
                    // Counts are parsed either when a keyword string is active or when the row
                    // carries its own keyword text. The keyword-column flag is raised only in the
                    // second case.
                    if (kwdActv == 1 || !row.value(kClKwds).isEmpty()) {
                        if (kwdActv != 1) GlblSt::KwdColFlg = 1;
                        ParsKwdCntNStor(row, row.value(kClKwds));
                    }
                } else {
                    // The resume is gone: the row has no message in the new set's mail store,
                    // where its stored number would name another row's.
                    if (kClMlNo < row.size()) row[kClMlNo] = QStringLiteral("-1");
                    if (kClCnv < row.size()) row[kClCnv] = QString();
                }
                rws->AddRw(row);
                IncGrdResCnt();
                if (m_Wnd) m_Wnd->PstRfrsGrd(GlblSt::GrdResCnt);
            }
        }
        if (m_Wnd) {
            m_Wnd->ShCurrRes(0, GtLstSvdVw(), 1);
            m_Wnd->StrtTmr4RecVst(0);
            m_Wnd->UpdSelSts();
            m_Wnd->SelCurRw();
            m_Wnd->OnGrbCmplt();
        }
        return 1;
    });
}

// Parses text such as "java(3), sql(1)". Each keyword's count goes into the cell before the column
// the keyword data assigns to it. Returns 0 without keyword data and -1 for empty text.
int CTlStrAcc::ParsKwdCntNStor(QStringList& row, const QString& kwds)
{
    return RunGrd("ParsKwdCntNStor", 0, [&]() -> int {
        CKwdDta* kd = nullptr;
        if (!m_Bus || m_Bus->GtKwdDtaPtr(kd) != 1 || !kd) {
            Lg(QStringLiteral(" -- ParsKwdCntNStor -- Could Not get Grid db Pointer -- "));
            return 0;
        }
        QString txt = kwds.trimmed();
        if (txt.isEmpty()) {
            Lg(QStringLiteral(" -- ParsKwdCntNStor -- Keywords string is empty -- "));
            return -1;
        }
        // Trace for "java(3), sql(1)": the first piece is "java(3", which gives keyword "java" and
        // count "3". The rest is then trimmed to "sql(1)" and handled the same way.
        for (qsizetype e = txt.indexOf(QLatin1Char(')')); e >= 0; e = txt.indexOf(QLatin1Char(')'))) {
            const QString pc = txt.left(e);
            // A piece with no opening parenthesis is dropped without effect.
            if (const qsizetype o = pc.indexOf(QLatin1Char('(')); o >= 0) {
                QString k = pc.left(o).trimmed();
                while (k.startsWith(QLatin1Char('('))) k.remove(0, 1);
                const int c = kd->GtClIdByKwd(k);
                // A column number of 0 or less means the keyword is unknown, and its count is
                // skipped.
                if (c > 0 && c - 1 < row.size()) row[c - 1] = pc.mid(o + 1);
            }
            txt = txt.mid(e + 1);
            qsizetype s = 0;
            while (s < txt.size() && (txt.at(s) == QLatin1Char(',') || txt.at(s).isSpace())) ++s;
            // Leading commas and spaces are stripped, so the next piece starts at its keyword.
            txt = txt.mid(s).trimmed();
        }
        return 1;
    });
}
