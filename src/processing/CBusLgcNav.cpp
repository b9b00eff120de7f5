// The business logic's door to the current result set: its accessors, the row services of the
// grid, the preview and the transfer, the preview's page document, and the back and forward
// navigation over the result sets made since start-up.
#include "CBusLgc.h"
#include "CBusVws.h"
#include "CBusWnds.h"
#include "CQueueMgr.h"
#include "CSvdRsTrk.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "platform/ColorRef.h"
#include "platform/Win1252.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CMlDbStr.h"
#include "stores/CMlMsg.h"
#include "stores/StrObjs.h"

#include <QCursor>
#include <QGuiApplication>

#include <array>
#include <vector>

namespace {

// Turns a Latin-1 literal into the QString that WrtLg takes; the fixed messages of this file pass
// through it, while BldPg formats its own.
void Lg(const char* txt) { WrtLg(QString::fromLatin1(txt)); }

// Row cells of this part of the row.
constexpr int kClCmnt = 3;
// Cell that GtFrmDta reads as a year count for field kFrmExpFld; a positive value is shown as that
// number followed by "Yrs Approx.".
constexpr int kClExp = 17;
// Cell holding, as text, the message's index in the mail store; MlIdx checks it against the store,
// and StCmntsByIdx points it at a re-added message.
constexpr int kClMlIdx = 61;
// Cell whose text GtGoggSnpt hands back unchanged.
constexpr int kClSnpt = 64;

// GtKwdClr picks from this list by position modulo kKwdClrCnt, and GtFrmKwdInMp hands out
// positions in keyword order, so the first keyword with hits always gets the first entry and the
// rest follow in list order.
constexpr std::array<ColorRef::Value, CBusLgc::kKwdClrCnt> kKwdClrs = {
    ColorRef::rgb(255, 255, 0),   ColorRef::rgb(255, 153, 51),  ColorRef::rgb(222, 139, 139),
    ColorRef::rgb(255, 204, 153), ColorRef::rgb(218, 112, 214), ColorRef::rgb(204, 0, 204),
    ColorRef::rgb(176, 224, 230), ColorRef::rgb(51, 153, 51),   ColorRef::rgb(238, 221, 130),
    ColorRef::rgb(255, 160, 122), ColorRef::rgb(255, 204, 51),  ColorRef::rgb(51, 204, 51),
    ColorRef::rgb(51, 51, 204),   ColorRef::rgb(255, 51, 204),  ColorRef::rgb(204, 204, 255),
    ColorRef::rgb(204, 255, 0),   ColorRef::rgb(51, 102, 51),   ColorRef::rgb(173, 255, 47),
    ColorRef::rgb(151, 132, 255), ColorRef::rgb(0, 153, 0),     ColorRef::rgb(204, 255, 0),
    ColorRef::rgb(204, 153, 204), ColorRef::rgb(205, 133, 63),  ColorRef::rgb(240, 128, 128),
    ColorRef::rgb(234, 222, 77),  ColorRef::rgb(222, 111, 111), ColorRef::rgb(222, 111, 112),
};

// Destination field id -> row column of the preview's contact block.
constexpr std::array<std::pair<int, int>, 11> kFrmFlds = {{
    {1, 10}, {2, 11}, {9, 22}, {13, 13}, {14, 14}, {15, 15}, {26, 16}, {39, 45}, {35, 46}, {119, 43}, {120, 42},
}};
// Field id that GtFrmDta fills itself from cell kClExp, outside the kFrmFlds table.
constexpr int kFrmExpFld = 141;

// The wait cursor for as long as the address check runs, also when it throws.
class CWtCrsr {
public:
    CWtCrsr()
    {
        // The override cursor exists only in a GUI application; in a core-only application nothing
        // is set and m_bSt stays false.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_bSt = true;
        }
    }
    ~CWtCrsr()
    {
        // Restores only what this object set, so each CWtCrsr pops at most one level of Qt's
        // override-cursor stack.
        if (m_bSt) QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time when it is destroyed.
    CWtCrsr(const CWtCrsr&) = delete;
    CWtCrsr& operator=(const CWtCrsr&) = delete;

private:
    bool m_bSt = false;
};

// The modal-dialog flag for as long as the address check runs.
class CMdlFlg {
public:
    // On leaving, the flag is written as 0 whatever it held on entry.
    CMdlFlg() { GlblSt::MdlDlgOpnFlg = 1; }
    ~CMdlFlg() { GlblSt::MdlDlgOpnFlg = 0; }
    CMdlFlg(const CMdlFlg&) = delete;
    CMdlFlg& operator=(const CMdlFlg&) = delete;
};

// Valid rows run from 0 to the live row count minus one; rws must not be null, and every caller
// here tests it first.
bool VldRw(const CGrdDbStr* rws, int rw) { return rw >= 0 && rw < rws->GtRwCnt(); }

// The mail index of a row, -1 when it names no message of the store.
int MlIdx(const CGrdDbStr* rws, CMlDbStr* ml, int rw)
{
    bool ok = false;
    // A blank, non-numeric or negative cell, or one at or beyond the store's message count, gives
    // -1; e.g. " 7 " gives 7 when the store holds 10 messages and -1 when it holds 5.
    const int idx = rws->GtClTxt(rw, kClMlIdx).trimmed().toInt(&ok);
    return (ok && idx >= 0 && idx < ml->GtMsgCnt()) ? idx : -1;
}

}  // namespace

// ---- Accessors of the current result set ---------------------------------------------------

std::shared_ptr<CGrdDb> CBusLgc::CurGrdDbRef() const
{
    // The shared owner keeps the set alive while a caller uses it, even if navigation or deletion
    // drops it from the factory meanwhile; with no factory the result is null.
    const CGrddbFctry* fct = GtGrdDbFctryPtr();
    return fct ? fct->GtGrdDbRef(fct->GtCurIdx()) : nullptr;
}

int CBusLgc::GtGrdDBStrPtr(CGrdDb*& db) const
{
    // Cleared before the guarded call so a caller never keeps an old pointer when the lookup stops
    // early; unlike CurGrdDbRef, nothing here keeps the set alive behind the raw pointer.
    db = nullptr;
    return RunGrd("GtGrdDBStrPtr", 0, [&] {
        db = GtGrdDbFctryPtr()->GtCurGrdDb();
        return db ? 1 : 0;
    });
}

int CBusLgc::GtTLGrdDBPtr(CGrdDbStr*& rws) const
{
    rws = nullptr;
    return RunGrd("GtTLGrdDBPtr", 0, [&] {
        const CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
        rws = db ? db->GtGrdDbStr() : nullptr;
        return rws ? 1 : 0;
    });
}

// Drops the status: a null return stands for every failure, so a caller cannot tell a missing set
// from a set without a row store.
CGrdDbStr* CBusLgc::GtTLGrdDBPtr()
{
    CGrdDbStr* rws = nullptr;
    GtTLGrdDBPtr(rws);
    return rws;
}

int CBusLgc::GtKwdDtaPtr(CKwdDta*& kwd) const
{
    kwd = nullptr;
    return RunGrd("GtKwdDtaPtr", 0, [&] {
        const CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
        kwd = db ? db->GtKwdDta() : nullptr;
        return kwd ? 1 : 0;
    });
}

int CBusLgc::GtGrdDBMlDBPtr(CGrdDbStr*& rws, CMlDbStr*& ml) const
{
    rws = nullptr;
    ml = nullptr;
    // Both pointers come from one set; on a 0 return one of them may still be set while the other
    // is null, so callers test the status, not the pointers.
    return RunGrd("GtGrdDBMlDBPtr", 0, [&] {
        const CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
        if (!db) return 0;
        rws = db->GtGrdDbStr();
        ml = db->GtMlDbStr();
        return (rws && ml) ? 1 : 0;
    });
}

int CBusLgc::GtAllGrdDBNKwdDtaPtrs(CGrdDbStr*& rws, CMlDbStr*& ml, CKwdDta*& kwd)
{
    rws = nullptr;
    ml = nullptr;
    kwd = nullptr;
    // Works like the two-store form plus the keyword data; 1 only when all three are present.
    return RunGrd("GtAllGrdDBNKwdDtaPtrs", 0, [&] {
        const CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
        if (!db) return 0;
        rws = db->GtGrdDbStr();
        ml = db->GtMlDbStr();
        kwd = db->GtKwdDta();
        return (rws && ml && kwd) ? 1 : 0;
    });
}

// ---- Row services ----------------------------------------------------------------------------

int CBusLgc::GtCurrGridDbRecCnt() const
{
    // Gives 0 both for an empty set and for no set at all, so the count alone cannot tell them
    // apart.
    return RunGrd("GtCurrGridDbRecCnt", 0, [&] {
        const auto db = CurGrdDbRef();
        return (db && db->GtGrdDbStr()) ? db->GtGrdDbStr()->GtRwCnt() : 0;
    });
}

// Once the store and row checks pass, GtRw's own status is returned; on the earlier failures cells
// is left as the caller passed it.
int CBusLgc::GtRecByIdx(int rw, QStringList& cells) const
{
    return RunGrd("GtRecByIdx", 0, [&] {
        const auto db = CurGrdDbRef();
        const CGrdDbStr* rws = db ? db->GtGrdDbStr() : nullptr;
        if (!rws) {
            Lg(" -- GtRecByIdx -- Could Not get Grid db Pointer -- ");
            return 0;
        }
        if (!VldRw(rws, rw)) {
            Lg(" -- GtRecByIdx -- row no is INVALID -- ");
            return 0;
        }
        return rws->GtRw(rw, cells);
    });
}

QString CBusLgc::GtCmtRResByIdx(int rw, int sel)
{
    // Every failure gives an empty string, the same as a message whose chosen part is blank.
    return RunGrd("GtCmtRResByIdx", QString(""), [&]() -> QString {
        const auto db = CurGrdDbRef();
        const CGrdDbStr* rws = db ? db->GtGrdDbStr() : nullptr;
        CMlDbStr* ml = db ? db->GtMlDbStr() : nullptr;
        if (!rws || !ml) {
            Lg(" -- GtCmtRResByIdx -- Could Not Get One of The Grid Store Pointers -- ");
            return QString("");
        }
        if (!VldRw(rws, rw)) return QString("");
        const int idx = MlIdx(rws, ml, rw);
        if (idx < 0) {
            Lg(" -- GtRsm4Rw -- Mail db index invalid -- ");
            return QString("");
        }
        CMlMsg msg;
        ml->GtMsg(idx, msg);
        // sel picks the part: kSelRsm the body, kSelHdr the header, any other value the notes;
        // AdResDtaToGrdImpl stores the resume text, the plain text and the comments in these
        // three.
        const QString& txt = sel == kSelRsm ? msg.GtBdy() : sel == kSelHdr ? msg.GtHdr() : msg.GtNts();
        return txt.trimmed();
    });
}

// Returns 0 when a store is missing or the add fails, -1 for a row outside the set, and 1 both
// after storing and when the row names no message, in which case nothing is written.
int CBusLgc::StCmntsByIdx(int rw, const QString& cmnts)
{
    return RunGrd("StCmntsByIdx", 0, [&] {
        const auto db = CurGrdDbRef();
        CGrdDbStr* rws = db ? db->GtGrdDbStr() : nullptr;
        CMlDbStr* ml = db ? db->GtMlDbStr() : nullptr;
        if (!rws || !ml) {
            Lg(" -- StCmntsByIdx -- Could Not Get One of The Grid Store Pointers -- ");
            return 0;
        }
        if (!VldRw(rws, rw)) {
            Lg(" -- StCmntsByIdx -- Invalid Row index -- ");
            return -1;
        }
        const int idx = MlIdx(rws, ml, rw);
        if (idx < 0) {
            Lg(" -- StCmntsByIdx -- Mail db index invalid -- ");
            return 1;
        }
        CMlMsg msg;
        ml->GtMsg(idx, msg);
        msg.StNts(cmnts);
        // The message is appended anew: the old one stays in the store, no longer named.
        const int nw = ml->AddMsg(msg, 0);
        if (nw < 0) {
            // The comments could not be kept: the row goes on showing the old ones.
            Lg(" -- StCmntsByIdx -- Comments could not be stored -- ");
            return 0;
        }
        // The cells change only after the add succeeded, so a failed store leaves the row and its
        // message index matching. The comment flag is "0" for empty comments and "1" otherwise, as
        // AdResDtaToGrdImpl sets it.
        rws->StClVal(rw, kClCmnt, cmnts.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
        // Later reads through MlIdx now reach the edited copy, e.g. GtCmtRResByIdx with the notes
        // selector.
        rws->StClVal(rw, kClMlIdx, QString::number(nw));
        return 1;
    });
}

QString CBusLgc::GtGoggSnpt(int rw) const
{
    return RunGrd("GtGoggSnpt", QString(""), [&]() -> QString {
        const auto db = CurGrdDbRef();
        const CGrdDbStr* rws = db ? db->GtGrdDbStr() : nullptr;
        if (!rws) {
            Lg(" -- GtGoggSnpt -- Could Not get Grid db Pointer -- ");
            return QString("");
        }
        if (!VldRw(rws, rw)) {
            Lg(" -- GtGoggSnpt -- Invalid row -- ");
            return QString("");
        }
        return rws->GtClTxt(rw, kClSnpt);
    });
}

// The result travels in mp: out is cleared and the returned string is always empty. Nothing is
// filled unless md is 1 and the row has cells; cells past the row's end give empty values through
// QStringList::value.
QString CBusLgc::GtFrmDta(QString& out, const QStringList& cells, CFrmDtaMap& mp, int md) const
{
    try {
        out.clear();
        if (md != 1 || cells.isEmpty()) return QString("");
        for (const auto& [fld, cl] : kFrmFlds) mp.insert(fld, cells.value(cl));
        const int yrs = CUtls::GtIntVal(cells.value(kClExp));
        // E.g. a cell giving 12 becomes "12 Yrs Approx."; zero or less gives an empty value.
        mp.insert(kFrmExpFld, yrs > 0 ? QStringLiteral("%1 Yrs Approx.").arg(yrs) : QString(""));
    } catch (...) {
        Lg(" -- GtFrmDta -- EXCEPTION RAISED -- ");
    }
    return QString("");
}

namespace {
// The hit count of each keyword of the row whose column lies within the row: (keyword, count)
// in the keyword data's order.
QList<std::pair<QString, int>> KwdCnts(const CKwdDta& kwd, const QStringList& cells)
{
    QStringList kwds;
    kwd.GtFndKwds(kwds);
    QList<std::pair<QString, int>> out;
    for (int j = 0; j < kwds.size(); ++j) {
        // Column ids are 1-based: id c reads cells[c - 1], so id 63 in a row of 70 cells reads
        // cells[62], while 0 or an id past the row's width is skipped.
        const int c = kwd.GtClIdByKwd(kwds[j]);
        if (c <= 0 || c > cells.size()) continue;
        out.append({kwds[j], CUtls::GtIntVal(cells[c - 1])});
    }
    return out;
}
}  // namespace

// Returns -1 when the row store, mail store or keyword data is missing, otherwise the number of
// items. Each item reads "keyword (count), " with its trailing comma and space.
int CBusLgc::GtFrmKwdCnt(int rw, QStringList& items)
{
    return RunGrd("GtFrmKwdCnt", -1, [&] {
        const auto db = CurGrdDbRef();
        const CGrdDbStr* rws = db ? db->GtGrdDbStr() : nullptr;
        if (!rws || !db->GtMlDbStr() || !db->GtKwdDta()) {
            Lg(" -- GtFrmKwdCnt -- Could Not Get One of The Grid Store Pointers -- ");
            return -1;
        }
        items.clear();
        QStringList cells;
        rws->GtRw(rw, cells);
        QList<int> cnts;
        for (const auto& [k, n] : KwdCnts(*db->GtKwdDta(), cells)) {
            // Counts of zero are kept here and only negative ones dropped; GtFrmKwdInMp keeps only
            // counts above zero.
            if (n < 0) continue;
            items.append(QStringLiteral("%1 (%2), ").arg(k).arg(n));
            cnts.append(n);
        }
        // Items and counts are sorted together, so each item keeps its own count.
        SrtKwdOnKeyCnt(items, cnts);
        return int(items.size());
    });
}

void CBusLgc::SrtKwdOnKeyCnt(QStringList& items, QList<int>& cnts)
{
    // Neighbours swap only when the left count is smaller: equal counts keep their order.
    const qsizetype n = std::min(items.size(), cnts.size());
    // A bubble sort into descending counts with n full passes; entries of the longer list beyond
    // the shorter one stay where they are. E.g. counts 2, 5, 5, 1 end as 5, 5, 2, 1 with the two
    // fives in their first order.
    for (qsizetype pass = 0; pass < n; ++pass) {
        for (qsizetype i = 0; i + 1 < n; ++i) {
            if (cnts[i] < cnts[i + 1]) {
                cnts.swapItemsAt(i, i + 1);
                items.swapItemsAt(i, i + 1);
            }
        }
    }
}

// pos must not be negative: its remainder would be negative, turn into a huge index and make at()
// throw std::out_of_range. A pos of kKwdClrCnt + 2 picks the same entry as 2.
std::uint32_t CBusLgc::GtKwdClr(int pos) { return kKwdClrs.at(std::size_t(pos % kKwdClrCnt)); }

int CBusLgc::GtFrmKwdInMp(int rw, CKwdClrMap& mp)
{
    return RunGrd("GtFrmKwdInMp", -1, [&] {
        const auto db = CurGrdDbRef();
        const CGrdDbStr* rws = db ? db->GtGrdDbStr() : nullptr;
        if (!rws || !db->GtMlDbStr() || !db->GtKwdDta()) {
            Lg(" -- GtFrmKeyInMp -- Could Not Get One of The Grid Store Pointers -- ");
            return -1;
        }
        // The map is cleared only after the store checks, so on a -1 return it keeps its old
        // content.
        mp.clear();
        QStringList cells;
        rws->GtRw(rw, cells);
        int pos = 0;
        for (const auto& [k, n] : KwdCnts(*db->GtKwdDta(), cells)) {
            if (n <= 0) continue;
            // Keys are the keyword converted to Windows-1252 bytes held in a std::string.
            mp.insert(Win1252::fromUnicode(k).toStdString(), GtKwdClr(pos));
            // pos advances only for keywords that get a colour, so colours are handed out without
            // gaps; after kKwdClrCnt keywords they repeat.
            pos = (pos + 1) % kKwdClrCnt;
        }
        return int(mp.size());
    });
}

// Replaces the whole verifier record, so any address it held goes with it.
void CBusLgc::StAddrVrfFns(const CAddrVrfFns& fns) { m_AddrVrf = CAddrVrfRec(fns); }

// Returns 1 only when an address came back and was written into the row; on 0 the five out-strings
// are left as passed.
int CBusLgc::Chk4VerfAddr(int rw, QString& ad1, QString& ad2, QString& cty, QString& st, QString& zip)
{
    return RunGrd("Chk4VerfAddr", 0, [&] {
        const auto db = CurGrdDbRef();
        CGrdDbStr* rws = db ? db->GtGrdDbStr() : nullptr;
        if (!rws) {
            Lg(" -- Chk4VerfAddr -- Could Not get Grid db Pointer -- ");
            return 0;
        }
        if (!VldRw(rws, rw)) return 0;
        // The wait cursor rises only after the row check and stays up until the function returns,
        // the write-back included.
        const CWtCrsr crsr;
        QStringList cells;
        if (rws->GtRw(rw, cells) != 1) return 0;
        int ans = 0;
        {
            // The modal flag covers the verifier alone: it is down again before the row is
            // written.
            const CMdlFlg mdl;
            m_AddrVrf.Clr();
            // The third address line goes in empty; cells 22 and 23 hold the two lines, 13 to 15
            // city, state and zip.
            m_AddrVrf.StAddr(cells.value(22), cells.value(23), QString(), cells.value(13), cells.value(14),
                             cells.value(15));
            ans = m_AddrVrf.Vrfy();
        }
        // 0 and 12 are the library's "not verified"; every other answer is an address.
        if (ans == 0 || ans == 12) return 0;
        QString thrd;
        // The third line comes back but is dropped; only the other five parts reach the caller and
        // the row.
        m_AddrVrf.GtAddr(ad1, ad2, thrd, cty, st, zip);
        cells[22] = ad1;
        cells[23] = ad2;
        cells[13] = cty;
        cells[14] = st;
        cells[15] = zip;
        // The whole row is replaced at once with the edited copy read above.
        rws->RplcRw(rw, cells);
        return 1;
    });
}

// ---- The preview's page document -----------------------------------------------------------

void CBusLgc::StSnptBldr(std::unique_ptr<CSnptBldrSvc> bldr) { m_pSnptBldr = std::move(bldr); }

// The builder gets the document at once when one is installed; BldPg hands it over again, so a
// builder installed later still draws on the current document.
int CBusLgc::StPrevwDoc(CPrvwDocPtr doc)
{
    return RunGrd("StPrevwDoc", 0, [&] {
        m_pPrvwDoc = std::move(doc);
        if (m_pSnptBldr) m_pSnptBldr->StHtmlDoc(m_pPrvwDoc);
        return 1;
    });
}

void CBusLgc::GtPrevwDoc(CPrvwDocPtr& doc) const { doc = m_pPrvwDoc; }

// nme names both the guard and the log entry. The document and output path are set on each call
// before building, so the last ones given win; without a builder the result is 0.
int CBusLgc::BldPg(const char* nme, bool snpt, const QString& pth, const CFrmDtaMap& frm, const QString& txt,
                   const CKwdClrMap& clrs, int a, int b)
{
    return RunGrd(nme, 0, [&] {
        if (!m_pSnptBldr) {
            WrtLg(QStringLiteral(" -- %1 -- No snippet builder -- ").arg(QLatin1String(nme)));
            return 0;
        }
        m_pSnptBldr->StHtmlDoc(m_pPrvwDoc);
        m_pSnptBldr->StOutPth(pth);
        return snpt ? m_pSnptBldr->BldSnptVw(frm, txt, clrs, a, b) : m_pSnptBldr->BldTxtVw(frm, txt, clrs, a, b);
    });
}

int CBusLgc::BldSnptPg(const QString& pth, const CFrmDtaMap& frm, const QString& txt, const CKwdClrMap& clrs, int a,
                       int b)
{
    return BldPg("BldSnptPg", true, pth, frm, txt, clrs, a, b);
}

int CBusLgc::BldTxtPg(const QString& pth, const CFrmDtaMap& frm, const QString& txt, const CKwdClrMap& clrs, int a,
                      int b)
{
    return BldPg("BldTxtPg", false, pth, frm, txt, clrs, a, b);
}

int CBusLgc::BldKwdSnpt(const QString& kwd)
{
    // Each of these four returns -1 when no builder is installed, otherwise the builder's own
    // result.
    return RunGrd("BldKwdSnpt", -1, [&] { return m_pSnptBldr ? m_pSnptBldr->BldKwdSnpt(kwd) : -1; });
}

int CBusLgc::ShMoreSnt(int n)
{
    return RunGrd("ShMoreSnt", -1, [&] { return m_pSnptBldr ? m_pSnptBldr->ShMoreSnt(n) : -1; });
}

int CBusLgc::ShMorePara(int n)
{
    return RunGrd("ShMorePara", -1, [&] { return m_pSnptBldr ? m_pSnptBldr->ShMorePara(n) : -1; });
}

int CBusLgc::ShLessSnt(int n)
{
    return RunGrd("ShLessSnt", -1, [&] { return m_pSnptBldr ? m_pSnptBldr->ShLessSnt(n) : -1; });
}

// ---- Navigation ----------------------------------------------------------------------------

bool CBusLgc::RunHldsCur() const
{
    // True only while a grab is busy and its context's target is the very set at the current
    // index; the sets are compared by address.
    if (GlblSt::GrbBsyFlg != 1) return false;
    const CRunCtxPtr ctx = GtRunCtx();
    const CGrddbFctry* fct = GtGrdDbFctryPtr();
    return ctx && ctx->trgt && fct->GtGrdDbAt(fct->GtCurIdx()) == ctx->trgt.get();
}

const CGrdDb* CBusLgc::FllngRunSt() const
{
    // The busy flag alone is no proof: a new grab sets it before it publishes its own context,
    // so the context still named here may be a finished run's.
    if (GlblSt::GrbBsyFlg != 1 || !m_pQueMgr) return nullptr;
    // With every queue and the thread queue empty, no record is left to add, so no set counts as
    // being filled even while the flag is still 1.
    if (m_pQueMgr->IsAllEmpty() == 1 && m_pQueMgr->IsThrdQEmpty() == 1) return nullptr;
    const CRunCtxPtr ctx = GtRunCtx();
    // The address serves only for identity tests in DelAllFwdGrdDbPtrs.
    return ctx ? ctx->trgt.get() : nullptr;
}

// kNvgBck and kNvgFwd step from the current index; kNvgIdx jumps to idx, and a non-zero frc lets
// it reopen the set already shown. E.g. at index 2 of 4 sets, back gives 1 and forward 3; forward
// at 3 gives 4, which the range test refuses.
void CBusLgc::HndBckBtn(int actn, int idx, int frc)
{
    RunGrdVoid("HndBckBtn", [&] {
        // These two steps come before every check, so edits to saved results and the selected row
        // are kept even when the move is refused below.
        if (m_pSvdRsTrk) m_pSvdRsTrk->ChkNSvSvdResChngs();
        CGrddbFctry* fct = GtGrdDbFctryPtr();
        const int cur = fct->GtCurIdx();
        SveLstSelRwInfInGrdStr();
        if (!m_pVws || !m_pVws->HsGrdVw()) {
            Lg(" -- HndBckBtn -- Invalid Grid view Pointer -- ");
            return;
        }
        if (!m_pVws->HsPrvw()) {
            Lg(" -- HndBckBtn -- Invalid preview pointer -- ");
            return;
        }
        int trgt = -1;
        if (actn == kNvgBck) {
            trgt = cur - 1;
        } else if (actn == kNvgFwd) {
            trgt = cur + 1;
        } else if (actn == kNvgIdx && idx != -1) {
            if (idx == cur && frc == 0) {
                Lg(" -- HndBckBtn -- Currently open result and the user is trying to open are same -- ");
                return;
            }
            trgt = idx;
        } else {
            Lg(" -- HndBckBtn -- Invalid Action Type or given Grid db store index -- ");
            return;
        }
        // A refused move leaves the current index untouched; only a target that passes every check
        // reaches StCurIdx.
        if (trgt < 0 || trgt >= fct->GtGrdDbCnt()) {
            Lg(" -- HndBckBtn -- Current Grid db index is invalid -- ");
            return;
        }
        if (!m_pVws->HsMnWnd()) {
            Lg(" -- HndBckBtn -- Invalid mainframe pointer -- ");
            return;
        }
        if (!m_pVws->HsTlDlg()) {
            Lg(" -- HndBckBtn -- Invalid ToolDlg pointer -- ");
            return;
        }
        // The grid follows the current set while a run adds to it: moving away would show
        // another set's rows under the run's refresh messages.
        if (trgt != cur && RunHldsCur()) {
            Lg(" -- HndBckBtn -- A run adds to the current result -- ");
            return;
        }
        // The grid is readied before the index moves, and ShwNvgRs then loads the set by trgt.
        if (m_pWnds) m_pWnds->PrpGrd4NwRsts(1);
        fct->StCurIdx(trgt);
        ShwNvgRs(trgt);
    });
}

// Each missing piece stops the load with a log under HndBckBtn's name, after the index has already
// moved.
void CBusLgc::ShwNvgRs(int trgt)
{
    CGrddbFctry* fct = GtGrdDbFctryPtr();
    const std::shared_ptr<CGrdDb> db = fct->GtGrdDbRef(trgt);
    if (!db) {
        Lg(" -- HndBckBtn -- Invalid Grid db store pointer -- ");
        return;
    }
    const CGrdDbStr* rws = db->GtGrdDbStr();
    if (!rws) {
        Lg(" -- HndBckBtn -- Curr GridDB pointer INVALID new -- ");
        return;
    }
    const CKwdDta* kwd = db->GtKwdDta();
    if (!kwd) {
        Lg(" -- HndBckBtn -- Curr Keyword data pointer INVALID new -- ");
        return;
    }
    const int cnt = rws->GtRwCnt();
    // Results count as available exactly when the set has rows; 0 rows set the flag to 0.
    GlblSt::RsltsAvlFlg = cnt > 0 ? 1 : 0;
    m_pVws->StGrdRwCnt(cnt);
    // Origin 1 sends the text to the search box and clears the keyword box; any other origin does
    // the reverse, and StKwdStr gets the text in both cases.
    if (kwd->GtOrgn() == 1) {
        m_pVws->StSrchKwdTxt(kwd->GtKwdTxt());
        m_pVws->StKwdTxt(QString(""));
    } else {
        m_pVws->StKwdTxt(kwd->GtKwdTxt());
        m_pVws->StSrchKwdTxt(QString(""));
    }
    StKwdStr(kwd->GtKwdTxt());
    m_pVws->SelLstSelRec(db->GtLstSelRec());
    // A negative row from the lookup becomes 0, so the first row is shown.
    const int rw = std::max(0, m_pVws->FndRwOfRecNo(db->GtLstSelRec()));
    GlblSt::PpdGrdFlg = db->GtRunSt();
    StSvdSrchResNme(db->GtFlNme());
    m_pVws->StMnFrmTtl(db->GtFlNme());
    CUsrClmnMap cptns;
    db->GtUsrClmnMap(cptns);
    m_pVws->StUsrClmnHdngs(cptns);
    m_pVws->ShCurrRes(rw, GtLstSvdVw(), 0);
    RfrsGrdVw(0);
    // AdRw numbers new rows from GrdResCnt, so it is set to this set's row count.
    GlblSt::GrdResCnt = cnt;
    m_pVws->RstStsTxts(QString(), QString());
    m_pVws->UpdSelSts();
}

void CBusLgc::DelAllFwdGrdDbPtrs()
{
    RunGrdVoid("DelAllFwdGrdDbPtrs", [&] {
        // Nothing is dropped unless GtShwGrdBfrTrnsfr(1) gives 1.
        if (GtShwGrdBfrTrnsfr(1) != 1) return;
        CGrddbFctry* fct = GtGrdDbFctryPtr();
        const int cur = fct->GtCurIdx();
        const CGrdDb* runTrgt = FllngRunSt();
        // The sets that followed the current one at the start, found again by identity once
        // an earlier drop has moved them; a set that a running grab still fills stays.
        std::vector<const CGrdDb*> fwd;
        // Collected from the end backwards before any drop, since each DelGrdDbTmpFls can shift
        // the index of every later set.
        for (int i = fct->GtGrdDbCnt() - 1; i > cur; --i)
            if (fct->GtGrdDbAt(i) != runTrgt) fwd.push_back(fct->GtGrdDbAt(i));
        // The flag is cleared whether or not the current set goes; the set goes only when it has
        // no row store or no rows and no grab fills it.
        if (GlblSt::NwRsFlg == 1) {
            GlblSt::NwRsFlg = 0;
            const CGrdDb* db = fct->GtCurGrdDb();
            if (db && db != runTrgt && (!db->GtGrdDbStr() || db->GtGrdDbStr()->GtRwCnt() <= 0))
                fct->DelGrdDbTmpFls(cur);
        }
        // E.g. sets A, B, C, D with B current and a grab filling D: fwd holds C. If an empty B is
        // dropped first, C slides from index 2 to 1, and the search by address still finds it.
        for (const CGrdDb* db : fwd) {
            for (int i = fct->GtGrdDbCnt() - 1; i >= 0; --i) {
                if (fct->GtGrdDbAt(i) != db) continue;
                fct->DelGrdDbTmpFls(i);
                break;
            }
        }
        // Headings are reloaded only when a grid view exists.
        if (m_pVws && m_pVws->HsGrdVw()) m_pVws->LdUsrClmnHdngs();
    });
}

void CBusLgc::GtGrdDbNvgPos(int& cur, int& cnt) const
{
    // cur and cnt are written only inside the guarded call, so callers set them beforehand if a
    // failure must be told apart.
    RunGrdVoid("HndBckBtn", [&] {
        const CGrddbFctry* fct = GtGrdDbFctryPtr();
        cur = fct->GtCurIdx();
        cnt = fct->GtGrdDbCnt();
    });
}
