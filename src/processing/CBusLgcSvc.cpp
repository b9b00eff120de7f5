// The business logic's services around the destination: the user columns filled from the
// destination's field map, address formatting of contact cells, the field-tag menu, the
// selected destination options, the capture-source menu maps, the options sheet; and the
// bookkeeping that ties the grid to the current result set, with the use counts of statuses
// and job categories.
#include "CBusLgc.h"
#include "CBusVws.h"
#include "CBusWnds.h"
#include "CDstTplMnu.h"
#include "COptSht.h"
#include "CSvdRsTrk.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvGlbls.h"
#include "core/plugins/CDrvLst.h"
#include "core/plugins/CPRDDriver.h"
#include "platform/Paths.h"
#include "platform/TsanSync.h"
#include "platform/Win1252.h"
#include "stores/CFtrMgr.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CKwdDta.h"
#include "stores/CTlStrAcc.h"
#include "stores/StrObjs.h"

#include <QCoreApplication>
#include <QThread>

#include <array>
#include <climits>
#include <vector>

namespace {

// Converts Latin-1 text for the log.
void Lg(const char* txt) { WrtLg(QString::fromLatin1(txt)); }

constexpr int kFrstUsrCol = CQvUsrFldMgr::kFrstUsrCol;
constexpr int kLstUsrCol = CQvUsrFldMgr::kLstUsrCol;
constexpr int kMaxCapId = CQvUsrFldMgr::kMaxCapId;
// Columns kFrstFmtCol to kLstFmtCol of each row go through address formatting in RefFrmDtaInGrd.
constexpr int kFrstFmtCol = 10;
constexpr int kLstFmtCol = 45;
// The email, second email and no-format field ids are never passed to FrFormatField.
constexpr int kEmlFld = 39;
constexpr int kEml2Fld = 112;
constexpr int kNoFmtFld = 118;
// The formatted text of these two field ids is kept as the first and last name, which the email
// formatting then receives.
constexpr int kFrstNmeFld = 1;
constexpr int kLstNmeFld = 2;

// Maps a grid column to its format field id; for example, column 12 gives field 39, the email
// field, and column 10 gives field 1, the first name.
constexpr std::array<std::pair<int, int>, 16> kFmtFlds = {{
    {10, 1}, {11, 2}, {12, 39}, {13, 13}, {14, 14}, {15, 15}, {16, 26}, {22, 9},
    {23, 10}, {24, 16}, {25, 27}, {26, 31}, {42, 28}, {43, 29}, {44, 112}, {46, 35},
}};

bool IsNtMpd(const QString& val)
{
    return val.compare(QLatin1String(CBusLgc::kNtMpd), Qt::CaseInsensitive) == 0;
}

// The user-field wrappers' guard: " -- Busn -- <name> -- Exception Raised -- ", 0.
template <class F>
int BsnGrd(const char* nme, F&& body)
{
    return RunGrd("Busn", nme, 0, std::forward<F>(body));
}

// Increases or decreases one use count of a status or job-category map.
void IncUse(QHash<QString, int>& mp, const QString& txt)
{
    // Empty text is never counted.
    if (txt.isEmpty()) return;
    ++mp[txt];
}

void DecUse(QHash<QString, int>& mp, const QString& txt)
{
    // Text that has no entry is ignored, and a count of 1 removes the entry instead of keeping a
    // zero, so IsUsd then gives 0.
    const auto it = mp.find(txt);
    if (it == mp.end()) return;
    if (*it > 1)
        --*it;
    else
        mp.erase(it);
}

int IsUsd(const QHash<QString, int>& mp, const QString& txt)
{
    // Gives 1 only for non-empty text whose count is positive.
    return (!txt.isEmpty() && mp.value(txt, 0) > 0) ? 1 : 0;
}

}  // namespace

// ---- Filling user columns --------------------------------------------------------------------

QString CBusLgc::FllFrmMpng(const CClMpng& m, const QStringList& row, int slct)
{
    // A fixed value in the mapping wins, unless it is the not-mapped marker, which is treated as
    // no value. Otherwise the cell at clNo is copied, and a clNo of 0, a negative clNo or one past
    // the row gives an empty string.
    const QString val = IsNtMpd(m.val) ? QString() : m.val;
    if (!val.isEmpty()) return val;
    if (m.clNo == -1 || m.clNo == 0 || m.clNo < 0 || m.clNo >= row.size()) return QString("");
    const QString& src = row[m.clNo];
    // kSlctKp keeps the placeholder texts. kSlctNoCs blanks them in any case, so "<select status>"
    // gives "", and any other choice blanks them only on an exact match.
    if (slct != kSlctKp) {
        const Qt::CaseSensitivity cs = slct == kSlctNoCs ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (src.compare(QLatin1String("<Select Status>"), cs) == 0 || src.compare(QLatin1String("<Select Job>"), cs) == 0)
            return QString("");
    }
    return src;
}

// ---- User-field wrappers ------------------------------------------------------------------

int CBusLgc::LdUsrFlds(int frc)
{
    try {
        {
            std::lock_guard lock(m_UsrFldMtx);
            // The check is repeated under the lock after the path is built, so concurrent callers
            // load the map file once unless frc is 1.
            if (m_UsrFldMgr.IsMapFleLdd() && frc != 1) return 1;
        }
        // The path is found without the lock: it asks the driver factory and the utility object.
        QString nme = GtLnkNme().toLower();
        if (nme.isEmpty()) return 0;
        // The name is lowered first, so a link name of "Foo.PRD" becomes "foo.cap" in the work
        // directory. An empty link name gives 0 and loads nothing.
        nme.replace(QStringLiteral(".prd"), QStringLiteral(".cap"));
        const QString pth = Paths::join(GtUtls()->GtWrkDir(), nme);
        std::lock_guard lock(m_UsrFldMtx);
        // Another caller may have loaded the file while the lock was released.
        if (m_UsrFldMgr.IsMapFleLdd() && frc != 1) return 1;
        return m_UsrFldMgr.CrtNLdMapFle(pth);
    } catch (...) {
        Lg(" -- LdUsrFlds -- Exception Raised -- ");
        return 0;
    }
}

int CBusLgc::CrtNLdMapFle(const QString& pth)
{
    return BsnGrd("CrtNLdMapFle", [&] {
        std::lock_guard lock(m_UsrFldMtx);
        return m_UsrFldMgr.CrtNLdMapFle(pth);
    });
}

int CBusLgc::SvMpngs()
{
    return BsnGrd("SvMpngs", [&] {
        std::lock_guard lock(m_UsrFldMtx);
        return m_UsrFldMgr.SvMpngs();
    });
}

int CBusLgc::StFldInf(int capId, const QString& fldNme, const QString& val, int colNo)
{
    return BsnGrd("StFldInf", [&] {
        std::lock_guard lock(m_UsrFldMtx);
        return m_UsrFldMgr.StFldInf(capId, fldNme, val, colNo);
    });
}

int CBusLgc::GtFldInf(const QString& fldNme, QString& val, int& colNo)
{
    return BsnGrd("GtFldInf", [&] {
        std::lock_guard lock(m_UsrFldMtx);
        return m_UsrFldMgr.GtFldInfByNme(fldNme, val, colNo);
    });
}

int CBusLgc::CrtNLdStFle(const QString& pth)
{
    return BsnGrd("CrtNLdStFle", [&] {
        std::lock_guard lock(m_UsrFldMtx);
        return m_UsrFldMgr.CrtNLdStFle(pth);
    });
}

int CBusLgc::StFldUiSts(int col, const QString& cptn, int fldId)
{
    return BsnGrd("StFldUiSts", [&] {
        std::lock_guard lock(m_UsrFldMtx);
        return m_UsrFldMgr.StFldUiSts(col, cptn, fldId);
    });
}

int CBusLgc::RmvFldUiSts(int col, const QString& cptn, int fldId)
{
    return BsnGrd("StFldUiSts", [&] {
        std::lock_guard lock(m_UsrFldMtx);
        return m_UsrFldMgr.RmvFldUiSts(col, cptn, fldId);
    });
}

int CBusLgc::GtFldUiSts(int col, QString& cptn, int& fldId)
{
    return BsnGrd("GtFldUiSts", [&] {
        std::lock_guard lock(m_UsrFldMtx);
        return m_UsrFldMgr.GtFldUiSts(col, cptn, fldId);
    });
}

int CBusLgc::IsAlrdyStsLdd()
{
    return BsnGrd("IsAlrdyStsLdd", [&] {
        std::lock_guard lock(m_UsrFldMtx);
        return m_UsrFldMgr.IsStsFleLdd();
    });
}

int CBusLgc::UsFldsRmvUiStsInfo()
{
    return BsnGrd("UsFldsRmvUiStsInfo", [&] {
        std::lock_guard lock(m_UsrFldMtx);
        m_UsrFldMgr.ClrFldUiSts();
        return 1;
    });
}

// ---- User columns of the grid ------------------------------------------------------------

int CBusLgc::AssgnNwClmnDtaInGrdDb(int rw, int col, QString& txt, int fldId, int sngl)
{
    return RunGrd("AssgnNwClmnDtaInGrdDb", 0, [&] {
        // Field ids outside 0 to kMaxCapId are refused before the map file is loaded.
        if (fldId < 0 || fldId > kMaxCapId) {
            Lg(" -- AssgnNwClmnDtaInGrdDb -- Invalid cap id -- ");
            return 0;
        }
        LdUsrFlds(0);
        CClMpng m;
        {
            // The mapping is read under the user-field lock, and the lock is released before the
            // grid store is written.
            std::lock_guard lock(m_UsrFldMtx);
            QString nme;
            m_UsrFldMgr.GtFldInf(fldId, nme, m.val, m.clNo);
        }
        const auto db = CurGrdDbRef();
        CGrdDbStr* rws = db ? db->GtGrdDbStr() : nullptr;
        if (!rws) {
            Lg(" -- AssgnNwClmnDtaInGrdDb -- Invalid Grid db pointer -- ");
            return 0;
        }
        // Reads row r and writes the mapped value into col with the placeholders kept. An
        // unreadable row or a col outside it gives an empty string and writes nothing.
        const auto fll = [&](int r) {
            QStringList row;
            if (rws->GtRw(r, row) != 1 || col < 0 || col >= row.size()) return QString();
            const QString v = FllFrmMpng(m, row, kSlctKp);
            rws->StClVal(r, col, v);
            return v;
        };
        // In single mode only row rw is filled and txt receives its value; otherwise every row is
        // filled and txt is left unchanged.
        if (sngl == 1) {
            txt = fll(rw);
            return 1;
        }
        const int n = rws->GtRwCnt();
        for (int r = 0; r < n; ++r) fll(r);
        return 1;
    });
}

int CBusLgc::AssgnNwClmnMp(const QMap<int, int>& mp)
{
    return RunGrd("AssgnNwClmnMp", 0, [&] {
        LdUsrFlds(0);
        // Every row of the current grid is reformatted and refilled from mp.
        RefFrmDtaInGrd(mp);
        return 1;
    });
}

void CBusLgc::UpdCurRsmUsrFlds(int rw)
{
    RunGrdVoid("Busn", "UpdCurRsmUsrFlds", [&] {
        const auto db = CurGrdDbRef();
        CGrdDbStr* rws = db ? db->GtGrdDbStr() : nullptr;
        if (!rws) {
            Lg(" -- Busn -- UpdCurRsmUsrFlds -- Grid db ptr INVALID -- ");
            return;
        }
        LdUsrFlds(0);
        QStringList row;
        if (rws->GtRw(rw, row) != 1) return;
        bool chngd = false;
        {
            std::lock_guard lock(m_UsrFldMtx);
            // Each user column with a UI caption is refilled from the mapping found under that
            // caption. Columns later in the loop read the row copy that already holds the values
            // written for earlier columns.
            for (int k = kFrstUsrCol; k <= kLstUsrCol && k < row.size(); ++k) {
                QString cptn;
                int num = 0;
                m_UsrFldMgr.GtFldUiSts(k, cptn, num);
                if (cptn.isEmpty()) continue;
                CClMpng m;
                // INT_MIN marks a lookup that set no column, so captions without a mapping leave
                // their cell unchanged.
                m.clNo = INT_MIN;
                m_UsrFldMgr.GtFldInfByNme(cptn, m.val, m.clNo);
                if (m.clNo == INT_MIN) continue;
                row[k] = FllFrmMpng(m, row, kSlctKp);
                chngd = true;
            }
        }
        // The row is written back only when at least one user column was refilled.
        if (chngd) rws->RplcRw(rw, row);
    });
}

int CBusLgc::GtFmtFldId(int col)
{
    for (const auto& [c, f] : kFmtFlds)
        if (c == col) return f;
    // 0 means the column is not formatted.
    return 0;
}

void CBusLgc::StAddrFmtFns(const CAddrFmtFns& fns)
{
    // The new formatter is installed under the same mutex that every formatting call holds, so no
    // call sees it half replaced.
    std::lock_guard lock(m_AddrFmtMtx);
    m_pAddrFmtOvr = std::make_unique<CAddressFormatDll>(fns);
}

void CBusLgc::GtAddrFmtDta(int col, QString& txt, CAddrFmtNms& nms)
{
    try {
        txt = txt.trimmed();
        const int fld = GtFmtFldId(col);
        // Columns without a format field come back trimmed and otherwise unchanged.
        if (fld == 0) return;
        // The library keeps call modes of its own: one formatting at a time.
        std::lock_guard lock(m_AddrFmtMtx);
        CAddressFormatDll& lib = AddrFmt();
        lib.FrSetCallMode(0, 0);
        std::array<char, CAddressFormatDll::kBufSz> buf{};
        if (fld != kEmlFld && fld != kEml2Fld && fld != kNoFmtFld) {
            Win1252::toBuffer(txt, buf.data(), buf.size());
            lib.FrFormatField(fld, buf.data(), int(buf.size()));
            // The last byte is forced to zero so the text stays terminated even if the library
            // fills the whole buffer.
            buf.back() = '\0';
            txt = Win1252::fromCString(buf.data());
        }
        if (fld == kFrstNmeFld) nms.frst = txt;
        if (fld == kLstNmeFld) nms.lst = txt;
        if (fld == kEmlFld || fld == kEml2Fld) {
            // Only the text after the first '<' is kept, with trailing '>' removed, so "A <xyz>"
            // becomes "xyz". Text without '<' is used whole.
            const qsizetype lt = txt.indexOf(QLatin1Char('<'));
            if (lt >= 0) {
                txt = txt.mid(lt + 1);
                while (txt.endsWith(QLatin1Char('>'))) txt.chop(1);
            }
            txt = txt.trimmed();
            std::array<char, CAddressFormatDll::kBufSz> frst{};
            std::array<char, CAddressFormatDll::kBufSz> lst{};
            Win1252::toBuffer(txt, buf.data(), buf.size());
            Win1252::toBuffer(nms.frst, frst.data(), frst.size());
            Win1252::toBuffer(nms.lst, lst.data(), lst.size());
            lib.FrFormatEmail(fld, buf.data(), frst.data(), lst.data(), int(buf.size()));
            buf.back() = '\0';
            txt = Win1252::fromCString(buf.data());
            // The names are cleared after an email is formatted, so they do not carry over to a
            // later email field.
            nms = {};
        }
    } catch (...) {
        // On an exception, txt keeps whatever was done to it so far, which is at least the trim.
        Lg(" -- GtAddrFmtDta -- EXCEPTION RAISED -- ");
    }
}

void CBusLgc::GtAddrFmtDta(int col, QString& txt)
{
    // The names kept between calls belong to the one row being formatted through this form.
    CAddrFmtNms nms;
    {
        // Only the copy and the write-back take the mutex, because the inner overload locks
        // m_AddrFmtMtx itself.
        std::lock_guard lock(m_AddrFmtMtx);
        nms = {m_FrstNmePrt, m_LstNmePrt};
    }
    GtAddrFmtDta(col, txt, nms);
    std::lock_guard lock(m_AddrFmtMtx);
    m_FrstNmePrt = nms.frst;
    m_LstNmePrt = nms.lst;
}

void CBusLgc::RefFrmDtaInGrd(const QMap<int, int>& mp)
{
    RunGrdVoid("RefFrmDtaInGrd", [&] {
        const auto db = CurGrdDbRef();
        CGrdDbStr* rws = db ? db->GtGrdDbStr() : nullptr;
        if (!rws) {
            Lg(" -- RefFrmDtaInGrd -- Invalid Grid db pointer -- ");
            return;
        }
        // The mappings of the mapped user columns, read once.
        std::vector<std::pair<int, CClMpng>> mpngs;
        {
            std::lock_guard lock(m_UsrFldMtx);
            for (auto it = mp.cbegin(); it != mp.cend(); ++it) {
                // Only keys inside the user columns with cap ids from 0 to kMaxCapId are kept.
                // Mappings that cannot be read or that carry the not-mapped marker are dropped.
                if (it.key() < kFrstUsrCol || it.key() > kLstUsrCol) continue;
                if (it.value() < 0 || it.value() > kMaxCapId) continue;
                CClMpng m;
                QString nme;
                if (m_UsrFldMgr.GtFldInf(it.value(), nme, m.val, m.clNo) != 1) continue;
                if (IsNtMpd(m.val)) continue;
                mpngs.push_back({it.key(), m});
            }
        }
        CGrddbFctry* fct = GtGrdDbFctryPtr();
        const int clr = fct->CnVClrUsfldInfoFlg();
        const int n = rws->GtRwCnt();
        for (int r = 0; r < n; ++r) {
            QStringList row;
            if (rws->GtRw(r, row) != 1) continue;
            // The names start empty for each row, so a name column formats only emails of its own
            // row; columns run in ascending order, so columns 10 and 11 come before the email in
            // column 12.
            CAddrFmtNms nms;
            for (int c = kFrstFmtCol; c <= kLstFmtCol && c < row.size(); ++c) {
                if (row[c].isEmpty()) continue;
                QString v = row[c];
                GtAddrFmtDta(c, v, nms);
                // An empty formatting result never overwrites the cell.
                if (!v.isEmpty()) row[c] = v;
            }
            // With a non-empty map, the mapped user columns are refilled and placeholders are
            // blanked in any case. With an empty map and the clear flag set, each row's record is
            // marked as modified and all user columns are blanked.
            if (!mp.isEmpty()) {
                for (const auto& [col, m] : mpngs)
                    if (col < row.size()) row[col] = FllFrmMpng(m, row, kSlctNoCs);
            } else if (clr == 1) {
                if (m_pSvdRsTrk && m_pVws) {
                    QString pth;
                    const int rec = m_pVws->GtCurRcGrdDbRowNo(&pth, r);
                    m_pSvdRsTrk->StMdfdRecInfo(rec, r, pth, 0);
                }
                for (int c = kFrstUsrCol; c <= kLstUsrCol && c < row.size(); ++c) row[c] = QString("");
            }
            // Every readable row is written back, even when nothing in it changed.
            rws->RplcRw(r, row);
        }
        // After a clear, an open saved search result is flagged as modified, and the factory's
        // clear flag is reset so the next refresh keeps the user columns.
        if (clr == 1) {
            if (IsSvdSrchResOpn()) GtTlStrAccPtr()->StSvdResMdfdFlg(1);
            fct->StClrUsfldInfoFlg(0);
        }
    });
}

// ---- Destination field-tag menu -------------------------------------------------------------

CPRDDll* CBusLgc::GtDstPrdDll() const
{
    CDriverFactory* fct = GtDrvFctry();
    // Gives null when there is no factory, no driver at CurDstDrvIdx, or a driver that is not a
    // CPRDDriver.
    auto* drv = dynamic_cast<CPRDDriver*>(CDriverFactory::GtDrv(fct ? fct->GtDstLst() : nullptr, GlblSt::CurDstDrvIdx));
    return drv ? drv->GtPRDDll() : nullptr;
}

int CBusLgc::ShTmpMnu(int actn, void* ownr, int x, int y)
{
    return RunGrd("ShTmpMnu", 0, [&] {
        CDstTplMnu* mnu = m_pDstTplMnu.get();
        // Action 2 sets up the menu for the current destination, 0 shows it and stores the chosen
        // tag, 1 rebuilds it, and 3 tears it down. Only a missing destination library in actions 2
        // and 1 gives 0.
        switch (actn) {
        case 2: {
            CPRDDll* dll = GtDstPrdDll();
            if (!dll) {
                // The menu of the destination before would otherwise still be offered.
                if (mnu) {
                    mnu->StPrdDll(nullptr);
                    mnu->ClrTgs();
                    mnu->DstryMnu();
                }
                GlblSt::FldTgMnuFlg = 0;
                Lg(" -- ShTmpMnu -- Init -- Prd class pointer invalid -- ");
                return 0;
            }
            if (mnu) {
                mnu->StPrdDll(dll);
                mnu->StAppNme(QString::fromLatin1(kAppPrdTxt));
                mnu->CrtPopup();
                mnu->LdTgs();
            }
            // FldTgMnuFlg is 1 only after a successful set-up, and it is 0 after a teardown or a
            // failed set-up.
            GlblSt::FldTgMnuFlg = 1;
            break;
        }
        case 0: {
            if (!mnu) break;
            if (m_pVws) m_pVws->ActvtMnWnd();
            const int id = m_pVws ? m_pVws->TrckPpMnu(mnu->GtMnu(), ownr, x, y) : 0;
            const QString txt = mnu->GtItmTxt(id);
            // Empty item text stores tag id 0 with the empty text, so the selection is cleared
            // rather than left at the last tag.
            StSelTag(txt, txt.isEmpty() ? 0 : mnu->GtTgId(txt));
            break;
        }
        case 1: {
            CPRDDll* dll = GtDstPrdDll();
            if (!dll) {
                Lg(" -- ShTmpMnu -- REF -- Prd class pointer invalid -- ");
                return 0;
            }
            if (mnu) mnu->BldMnu(dll);
            break;
        }
        case 3:
            if (mnu) {
                mnu->StPrdDll(nullptr);
                mnu->ClrTgs();
                mnu->DstryMnu();
                mnu->StAppNme(QString(""));
            }
            GlblSt::FldTgMnuFlg = 0;
            break;
        default:
            break;
        }
        return 1;
    });
}

void CBusLgc::StSelTag(const QString& txt, int id)
{
    // GtSelTgId and GtSelTgTxt return these values until the next popup choice.
    m_SelTgTxt = txt;
    m_nSelTgId = id;
}

int CBusLgc::GtSelTgId() const { return m_nSelTgId; }
QString CBusLgc::GtSelTgTxt() const { return m_SelTgTxt; }

// ---- Destination options, capture-source menus, drivers ----------------------------------

void CBusLgc::SvSelDstOpts()
{
    RunGrdVoid("SvSelDstOpts", [&] {
        QString drv = GtLnkNme();
        // Unlike LdUsrFlds, the case is kept and ".prd" is removed in any case, so "Foo.PRD" is
        // stored as "Foo".
        drv.replace(QStringLiteral(".prd"), QString(), Qt::CaseInsensitive);
        StAddHdDstLst(drv, m_SelDstOpts);
    });
}

void CBusLgc::StAbrtSts4Drvrs(int flg)
{
    RunGrdVoid("StAbrtSts4Drvrs", [&] {
        // The callbacks of every capture-source driver read the one driver abort flag.
        const CDrvLst* lst = GtDrvFctry()->GtCapSrcLst();
        // The flag is set only when at least one capture-source driver is listed.
        if (lst && lst->GtArrCnt() > 0) StDrvAbrtFlg(flg);
    });
}

void CBusLgc::RfrsGrdVw(int flg)
{
    RunGrdVoid("RfrsGrdVw", [&] {
        if (m_pVws && m_pVws->HsGrdVw()) m_pVws->RldGrdDbUsrFlds(flg);
    });
}

void CBusLgc::ShOptSht(QWidget* prnt)
{
    RunGrdVoid("Busn", "ShOptSht", [&] {
        if (!prnt) {
            Lg(" -- Busn -- ShOptSht -- Invalid parent -- ");
            return;
        }
        // MdlDlgOpnFlg keeps a second modal dialog from opening. It is set before the sheet runs
        // and cleared only at the end.
        if (GlblSt::MdlDlgOpnFlg == 1) {
            Lg(" -- Busn -- ShOptSht -- Already some dlg opened, so returning without popping up");
            return;
        }
        if (!m_pOptSht) {
            Lg(" -- ShOptSht -- Invalid Sheet -- ");
            return;
        }
        void* pg = nullptr;
        // The address library's page is handed to the sheet as an extra page and freed after the
        // sheet closes.
        AddrFmt().FrGetPage(&pg, 0);
        AddrFmt().FrSetCallMode(8, 0);
        // The status and job-category page shows both halves.
        GlblSt::OptShwChc = 2;
        GlblSt::MdlDlgOpnFlg = 1;
        const int ans = m_pOptSht->RunSht(*this, 1, QString::fromLatin1(kOptShtCptn), prnt, static_cast<QWidget*>(pg));
        if (ans < 0) Lg(" -- ShOptSht -- Invalid Sheet -- ");
        // An answer of 1 reloads the grid's user fields and the destination menus, while the
        // features are reloaded for every answer.
        if (ans == 1) {
            RfrsGrdVw(1);
            if (m_pVws && m_pVws->HsMnWnd()) m_pVws->RldDstItmMnNTb();
        }
        if (pg) AddrFmt().FrFreePage(&pg, 0);
        GtFtrMgrPtr()->RldAllFtrs();
        if (m_pVws && m_pVws->HsMnWnd()) m_pVws->ActvtMnWnd();
        if (m_pVws && m_pVws->HsGrdVw()) m_pVws->SelCurRw();
        GlblSt::MdlDlgOpnFlg = 0;
    });
}

// ---- Result-set bookkeeping -----------------------------------------------------------------

void CBusLgc::SveLstSelRwInfInGrdStr()
{
    RunGrdVoid("SveLstSelRwInfInGrdStr", [&] {
        const CGrddbFctry* fct = GtGrdDbFctryPtr();
        if (fct->GtGrdDbCnt() <= 0) return;
        CGrdDb* db = fct->GtCurGrdDb();
        if (!db) {
            Lg(" -- SveLstSelRwInfInGrdStr -- Invalid Grid db store pointer -- ");
            return;
        }
        if (!m_pVws || !m_pVws->HsGrdVw()) {
            Lg(" -- SveLstSelRwInfInGrdStr -- Invalid Grid view Pointer -- ");
            return;
        }
        // These values are what RstrFlgs4mGrdDbStr reads back: the run state and the file name.
        // The file name is written only when a saved search name is set.
        db->StLstSelRec(m_pVws->GtCurRecNo());
        const QString nme = GtSvdSrchResNme();
        if (!nme.isEmpty()) db->StFlNme(nme);
        db->StRunSt(GlblSt::PpdGrdFlg);
        CUsrClmnMap cptns;
        m_pVws->GtUsrClmnHdngs(cptns);
        db->StUsrClmnMap(cptns);
        int sel = -1;
        // The keyword list selection is stored only when a preview exists and the view reports a
        // selection.
        if (m_pVws->HsPrvw() && m_pVws->GtKwdLstSel(sel)) db->StKwdLstSel(sel);
    });
}

void CBusLgc::SvCurRsFlNme() { SvCurRsFlNme(GtSvdSrchResNme()); }

void CBusLgc::SvCurRsFlNme(const QString& nme)
{
    RunGrdVoid("SvCurRsFlNme", [&] {
        const CGrddbFctry* fct = GtGrdDbFctryPtr();
        // Nothing is stored when there are no grid sets.
        if (fct->GtGrdDbCnt() <= 0) return;
        CGrdDb* db = fct->GtCurGrdDb();
        if (!db) {
            Lg(" -- SvCurRsFlNme -- Invalid Grid db store pointer -- ");
            return;
        }
        db->StFlNme(nme);
    });
}

void CBusLgc::RstrFlgs4mGrdDbStr()
{
    try {
        const CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
        if (!db) return;
        // Restores the run state and the saved search name of whichever set is now current.
        GlblSt::PpdGrdFlg = db->GtRunSt();
        StSvdSrchResNme(db->GtFlNme());
    } catch (...) {
        Lg("-- Busn -- RstrFlgs4mGrdDbStr -- Exception Raised -- ");
    }
}

void CBusLgc::DelCurEmptGrdDb(int shwPrv)
{
    // Sets are made and dropped on the user-interface thread only; the worker's end of a run
    // hands the drop over.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // The release and the acquire mark the handoff for the thread sanitizer. The queued call
        // runs later on m_pMnCtx's thread, so this call returns before the set is dropped.
        TsanRelease(m_pMnCtx.get());
        QMetaObject::invokeMethod(
            m_pMnCtx.get(),
            [this, shwPrv] {
                TsanAcquire(m_pMnCtx.get());
                DelCurEmptGrdDbNw(shwPrv);
            },
            Qt::QueuedConnection);
        return;
    }
    DelCurEmptGrdDbNw(shwPrv);
}

void CBusLgc::DelCurEmptGrdDbNw(int shwPrv)
{
    RunGrdVoid("DelCurEmptGrdDb", [&] {
        CGrddbFctry* fct = GtGrdDbFctryPtr();
        const int cur = fct->GtCurIdx();
        // The previous find count is zeroed before the store pointer is checked.
        GlblSt::PrvFndCnt = 0;
        const CGrdDb* db = fct->GtCurGrdDb();
        const CGrdDbStr* rws = db ? db->GtGrdDbStr() : nullptr;
        if (!rws) {
            Lg(" -- DelCurEmptGrdDb -- Grid db ptr INVALID -- ");
            return;
        }
        // A set is dropped only when it has no rows and is not a new result set.
        if (rws->GtRwCnt() <= 0 && GlblSt::NwRsFlg == 0) {
            fct->DelGrdDbTmpFls(cur);
            const int prv = m_nPrvGrdDbIdx;
            // For example, with cur 3 and a previous index of 1 that is still valid while
            // GtShwGrdBfrTrnsfr(1) gives 0, set 1 becomes current; otherwise set 2 becomes
            // current.
            const bool usPrv = GtShwGrdBfrTrnsfr(1) == 0 && prv >= 0 && prv < fct->GtGrdDbCnt();
            fct->StCurIdx(usPrv ? prv : cur - 1);
            const CGrdDb* nw = fct->GtCurGrdDb();
            if (nw && nw->GtGrdDbStr() && nw->GtGrdDbStr()->GtRwCnt() > 0) GlblSt::RsltsAvlFlg = 1;
            RstrFlgs4mGrdDbStr();
            if (shwPrv == 1) HndBckBtn(kNvgIdx, cur - 1, 1);
            return;
        }
        RstrFlgs4mGrdDbStr();
        // When the set is kept, results are flagged as available only if the grid result count is
        // positive.
        if (GlblSt::GrdResCnt > 0) GlblSt::RsltsAvlFlg = 1;
    });
}

int CBusLgc::CnAccmlteRslts()
{
    return RunGrd("Busn", "CnAccmlteRslts", 0, [&] {
        // Results add to the current set only when the views, tool dialog and main window exist
        // and no abort is set. The set must also have keyword data, be tied to no file or saved
        // search name, have unchanged hit words, and carry the same keyword text in any case.
        if (!m_pVws || !m_pVws->HsTlDlg() || !m_pVws->HsMnWnd() || GlblSt::AbrtFlg == 1) return 0;
        const CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
        const CKwdDta* kwd = db ? db->GtKwdDta() : nullptr;
        if (!kwd) return 0;
        if (!db->GtFlNme().isEmpty() || !GtSvdSrchResNme().isEmpty()) return 0;
        if (GlblSt::HtWrdChgdFlg == 1) return 0;
        // The next keyword text comes from the stored keyword string when the run state flag is 1,
        // and from the view otherwise.
        const QString nxt = GlblSt::PpdGrdFlg == 1 ? GtKwdStr() : m_pVws->GtKwdTxt();
        if (nxt.compare(kwd->GtKwdTxt(), Qt::CaseInsensitive) != 0) return 0;
        QStringList kwds;
        kwd->GtFndKwds(kwds);
        // The search term count becomes the number of keywords the set has already found.
        GlblSt::SrchTrmCnt = int(kwds.size());
        return 1;
    });
}

int CBusLgc::Nvg2AldOpnRsts(const QString& nme)
{
    return RunGrd("Nvg2AldOpnRsts", 0, [&] {
        CGrddbFctry* fct = GtGrdDbFctryPtr();
        int cd = 0;
        // A negative index means no set is open under that name. kLdAbrtCd means its load was
        // aborted, so its temp files are removed and 0 is returned.
        const int idx = fct->GtStrIdxByFlNme(nme, cd, 1);
        if (idx < 0) return 0;
        if (cd == CGrddbFctry::kLdAbrtCd) {
            fct->DelGrdDbTmpFls(idx);
            return 0;
        }
        HndBckBtn(kNvgIdx, idx, 0);
        return kNvgAldOpn;
    });
}

// ---- Use counts ----------------------------------------------------------------------------

void CBusLgc::IncRcrtStsUse(const QString& sts) { IncUse(m_RcrtStsUse, sts); }
// The use counts decide through IsRcrtStsUsd and IsJbCtgUsd whether a status or job category is
// still in use.
void CBusLgc::DecRcrtStsUse(const QString& sts) { DecUse(m_RcrtStsUse, sts); }
int CBusLgc::IsRcrtStsUsd(const QString& sts) const { return IsUsd(m_RcrtStsUse, sts); }
void CBusLgc::IncJbCtgUse(const QString& ctg) { IncUse(m_JbCtgUse, ctg); }
void CBusLgc::DecJbCtgUse(const QString& ctg) { DecUse(m_JbCtgUse, ctg); }
int CBusLgc::IsJbCtgUsd(const QString& ctg) const { return IsUsd(m_JbCtgUse, ctg); }

void CBusLgc::UpdRecrtStsMpInfo(int col)
{
    RunGrdVoid("UpdRecrtStsMpInfo", [&] {
        const auto db = CurGrdDbRef();
        const CGrdDbStr* rws = db ? db->GtGrdDbStr() : nullptr;
        if (!rws || !m_pVws) return;
        // The status in the current row's column is released from its use count, and an empty text
        // or the "<Select Status>" placeholder in any case is never released.
        const QString txt = rws->GtClTxt(m_pVws->GtCurGrdRw(), col);
        if (!txt.isEmpty() && txt.compare(QLatin1String("<Select Status>"), Qt::CaseInsensitive) != 0)
            DecRcrtStsUse(txt);
    });
}
