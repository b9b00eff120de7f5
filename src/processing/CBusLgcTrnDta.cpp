// What one grid row sends to a destination product driver: the contact fields by cap id,
// the spreadsheet extras, mapped user fields, notes and the resume as attachment, and the
// Add Links/Notes road to the destination's current contact.
#include "CBusLgc.h"
#include "CTrnWnds.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CPRDDriver.h"
#include "core/plugins/CTrnDtaWrp.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"
#include "stores/CGrdDbStr.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <array>

namespace {
// Row column holding the resume's full file path; UptDbWthUpdFlNme rewrites it after a rename, and
// the cleanup in FillDataWrapperNTransfer compares the copy path against it.
constexpr int kClFlPth = 37;
// Row column that takes the short form of the path whenever the full path in kClFlPth is
// rewritten.
constexpr int kClLnk = 27;
// Destination field that receives "H" or "B", telling the driver which of the two cap id sets the
// other fields used.
constexpr int kCapBsHm = 104;
constexpr int kCapCmnts = 80;
// A user column mapped to this field is not sent as record data but as a second note after the
// transfer.
constexpr int kCapNts2 = 59;

// One lookup row: a grid column and its destination cap id in each of the two sets, bs and hm;
// GtCapId picks one by the hm flag.
struct CCapRw {
    int col;
    int bs;
    int hm;
};
// Each grid column appears once, so GtCapId's search has a single match; columns of the 10 to 46
// span missing here give -1 and are skipped by the transfer loop.
constexpr std::array<CCapRw, 17> kCapTbl{{{10, 1, 1},
                                          {11, 2, 2},
                                          {22, 9, 18},
                                          {23, 10, 19},
                                          {13, 13, 21},
                                          {14, 14, 22},
                                          {15, 15, 23},
                                          {24, 16, 24},
                                          {16, 26, 28},
                                          {25, 27, 29},
                                          {26, 31, 111},
                                          {42, 120, 120},
                                          {43, 119, 119},
                                          {12, 39, 112},
                                          {44, 118, 118},
                                          {17, 82, 82},
                                          {46, 35, 36}}};

// The resume text up to its end-of-document marker.
QString CutAtEod(const QString& txt)
{
    // Built once; only the first occurrence of the marker matters to the cut below.
    static const QString kEod = QChar(0xF3) + QStringLiteral("EndOfDocument") + QChar(0xF3);
    const qsizetype i = txt.indexOf(kEod);
    // Without the marker the whole text is kept; a marker at index 0 gives an empty string.
    return i < 0 ? txt : txt.left(i);
}



// One 260-byte field of the destination's current contact.
int RdCntct(CPRDDriver* drv, int item, QString& out)
{
    // Zero-filled so a driver that writes nothing, or no driver at all, still yields an empty
    // string.
    std::array<char, 260> buf{};
    // No driver counts as a read result of -1, which ProcessTransferOfNotesLinks treats as a
    // failed read.
    const int r = drv ? drv->GtDta(item, buf.data(), int(buf.size())) : -1;
    // Forces termination even when the driver filled all 260 bytes, at the cost of the last byte.
    buf.back() = '\0';
    // The view stops at the first zero byte, and the bytes are decoded as Windows-1252.
    out = Win1252::toUnicode(QByteArrayView(buf.data()));
    return r;
}
}  // namespace

// Linear search of kCapTbl: column 22 gives 18 when hm is nonzero and 9 otherwise; a column not in
// the table gives -1.
int CBusLgc::GtCapId(int col, int hm)
{
    for (const CCapRw& r : kCapTbl)
        if (r.col == col) return hm ? r.hm : r.bs;
    return -1;
}

int CBusLgc::AddXlsExtFlds(CTrnDtaWrp* wrp, const QStringList& cells)
{
    // Guarded with 0 as the fallback; each value is trimmed and dropped when blank, so empty cells
    // add no entries, and 1 is returned once all six adds have run.
    return RunGrd("AddXlsExtFlds", 0, [&]() -> int {
        if (!wrp || cells.isEmpty()) return 0;
        const auto add = [&](int cap, const QString& txt) {
            const QString t = txt.trimmed();
            if (!t.isEmpty()) wrp->AdDtaEnt(cap, t);
        };
        add(76, cells.value(18));
        add(77, cells.value(9));
        add(78, cells.value(20));
        // The flag counts as set only when cell 39's integer value is exactly 1; any other value
        // gives an empty string, which add skips.
        add(128, CUtls::GtIntVal(cells.value(39).trimmed()) == 1 ? QStringLiteral("Yes") : QString());
        add(81, GtFrmKwdStrCnt(cells, 0));
        add(79, GtFrmHtKwdStrCnt(cells));
        return 1;
    });
}

int CBusLgc::FillDataWrapperNTransfer(CDriver* drv, const QStringList& cells, int rw, int hm, CTrnFls* fls)
{
    WrtLg(QStringLiteral("FillDataWrapperNTransfer - Called"));
    // Without a driver or cells nothing is sent and 0 is returned; ans also stays 0 when the
    // guarded block fails before TrnRec.
    if (!drv || cells.isEmpty()) {
        WrtLg(QStringLiteral(" -- FlDtWrpNTrn -- Invalid driver or data array -- "));
        return 0;
    }
    int ans = 0;
    RunGrdLnVoid(QStringLiteral("Exception: FillDataWrapperNTransfer"), [&] {
        // Cleared so the cleanup at the end only sees a copy made for this row by
        // SetAttachmentsForTheRecord.
        StTrnCpyPth(QString());
        CTrnDtaWrp wrp;
        // Stops at the row's size; column 12 takes its text from cell 45, and only columns found
        // in kCapTbl are sent.
        for (int col = 10; col <= 46 && col < cells.size(); ++col) {
            QString txt = (col == 12 ? cells.value(45) : cells[col]).trimmed();
            const int cap = GtCapId(col, hm);
            if (txt.isEmpty() || cap == -1) continue;
            // When GtIntVal gives a positive number, say 7, the text becomes "7 Years Approx.";
            // otherwise it goes as typed.
            if (col == 17 && CUtls::GtIntVal(txt) > 0) txt = QStringLiteral("%1 Years Approx.").arg(CUtls::GtIntVal(txt));
            wrp.AdDtaEnt(cap, txt);
        }
        wrp.AdDtaEnt(kCapBsHm, hm ? QStringLiteral("H") : QStringLiteral("B"));
        // Read once here and used twice: as a field for spreadsheet destinations, and as the first
        // note after the transfer.
        const QString cmnts = GtCmtRResByIdx(rw, 0);
        wrp.m_nAddActvty = 1;
        // Only a driver whose link name contains this word gets the comments field and the extra
        // spreadsheet fields.
        if (drv->GtLnkNme().contains(QLatin1String("Excel"))) {
            wrp.AdDtaEnt(kCapCmnts, cmnts);
            AddXlsExtFlds(&wrp, cells);
        }
        // Link mode 0: under the don't-link option nothing is attached; this also sets the copy
        // path checked by the cleanup below.
        SetAttachmentsForTheRecord(cells, wrp.m_aAttchs, 0, fls);

        // User columns mapped to destination fields; field 59 goes as a second note.
        QSet<int> used;
        QString nts2;
        // The windows remap user columns while the worker transfers: one hold for the lot.
        std::unique_lock usrLck(m_UsrFldMtx);
        // Each mapped user column with a caption sends its cell, and its cap goes into used so the
        // second loop skips it; field 59's text is held back in nts2 instead.
        for (int col = CQvUsrFldMgr::kFrstUsrCol; col <= CQvUsrFldMgr::kLstUsrCol; ++col) {
            QString cptn;
            int cap = -1;
            if (m_UsrFldMgr.GtFldUiSts(col, cptn, cap) != 1 || cptn.isEmpty() || cap < 0) continue;
            used.insert(cap);
            const QString txt = cells.value(col);
            if (cap == kCapNts2)
                nts2 = txt;
            else if (!txt.isEmpty())
                wrp.AdDtaEnt(cap, txt);
        }
        QList<int> caps;
        // The second pass covers mapped fields not bound to a shown column: a fixed value wins
        // over the cell, the placeholder caption counts as no value, and column 0 or -1 means no
        // cell.
        m_UsrFldMgr.GtFldCapIdArr(caps);
        for (const int cap : caps) {
            if (used.contains(cap)) continue;
            QString nme;
            QString val;
            int col = -1;
            if (m_UsrFldMgr.GtFldInf(cap, nme, val, col) != 1 || GtUtls()->IsUsrFld(cap) != 1) continue;
            if (val.compare(QStringLiteral("-Click Here To Map-"), Qt::CaseInsensitive) == 0) val.clear();
            const QString txt = !val.isEmpty() ? val : (col != -1 && col != 0) ? cells.value(col) : QString();
            if (!txt.isEmpty()) wrp.AdDtaEnt(cap, txt);
        }
        // Released before the notes and the driver call so the windows can remap columns while the
        // transfer runs.
        usrLck.unlock();
        wrp.m_sNts = GtNts4dRec(cells, rw).trimmed();

        // Results 1 and 2 count as taken below; any other value counts as not taken.
        ans = drv->TrnRec(&wrp);

        // Only a product driver can attach notes to the record after the transfer; for any other
        // driver the notes step is skipped.
        auto* prd = dynamic_cast<CPRDDriver*>(drv);
        if ((ans == 1 || ans == 2) && (!cmnts.isEmpty() || !nts2.isEmpty()) && prd) {
            // Attachments cleared so these calls carry notes only; the comments go first, then
            // field 59's text as a note of its own.
            wrp.m_aAttchs.clear();
            wrp.m_sNts = cmnts;
            prd->StNtsNAttch(&wrp);
            if (!nts2.isEmpty()) {
                wrp.m_sNts = nts2;
                prd->StNtsNAttch(&wrp);
            }
        }
        // A copy made for a record the destination did not take is not left behind; the
        // row's own resume (linked, not copied) is never touched.
        const QString cpy = GtTrnCpyPth().trimmed();
        // Removed only when the record was not taken, a copy exists, it is not the row's own file,
        // and option 0 (copy mode) made it.
        if (ans != 1 && ans != 2 && !cpy.isEmpty() && cpy != cells.value(kClFlPth).trimmed() && GtOptSvRsm() == 0)
            QFile::remove(cpy);
        WrtLg(QStringLiteral("FillDataWrapperNTransfer - Completed"));
    });
    return ans;
}

int CBusLgc::ProcessTransferOfNotesLinks(int rw, CDriver* drv, const QStringList& cells, int /*hm*/, CTrnFls* fls)
{
    WrtLg(QStringLiteral("ProcessTransferOfNotesLinks - Called"));
    if (!drv || cells.isEmpty()) {
        WrtLg(QStringLiteral(" -- ProcessTransferOfNotesLinks -- Invalid driver or data array -- "));
        return 0;
    }
    return RunGrdLn(QStringLiteral("Exception: ProcessTransferOfNotesLinks"), 1, [&]() -> int {
        StTrnCpyPth(QString());
        auto* prd = dynamic_cast<CPRDDriver*>(drv);
        QString frst;
        QString lst;
        QString cmpny;
        // A non-product driver leaves prd null, so all three reads give -1 and empty text and the
        // error box follows.
        const int a1 = RdCntct(prd, 1, frst);
        const int a2 = RdCntct(prd, 2, lst);
        const int a6 = RdCntct(prd, 6, cmpny);
        const bool txt = !frst.isEmpty() || !lst.isEmpty() || !cmpny.isEmpty();
        // A contact counts as present when some text came back, at least one read was positive,
        // and the first read did not return -5.
        if (!(txt && (a1 > 0 || a2 > 0 || a6 > 0) && a1 != -5)) {
            // The global flag marks a modal box for as long as it is up, and the main window is
            // disabled around it.
            GlblSt::MdlDlgOpnFlg = 1;
            if (m_pTrnWnds) {
                m_pTrnWnds->EnblMnWnd(false);
                m_pTrnWnds->ErrBx(QStringLiteral("Sorry! There is no current contact to attach. Please select a contact and try again."),
                                  CTrnWnds::kOwnrToolWnd);
                m_pTrnWnds->EnblMnWnd(true);
            }
            GlblSt::MdlDlgOpnFlg = 0;
            WrtLg(QStringLiteral("ProcessTransferOfNotesLinks End Called -- Problem Getting Data From PRD(Current Database)"));
            return -5;
        }

        const int opt = GtCurrDst();
        // 32 and 64 carry the resume link and 16 and 64 the notes, matching the captions chosen
        // below.
        const bool lnks = opt == 32 || opt == 64;
        CTrnDtaWrp wrp;
        QString lnk;
        QString svAs;
        QString ext;
        if (lnks) {
            // Link mode 1 attaches the row's own resume even under the don't-link option.
            SetAttachmentsForTheRecord(cells, wrp.m_aAttchs, 1, fls);
            const QString fst = wrp.m_aAttchs.value(0).trimmed();
            if (!fst.isEmpty()) {
                lnk = fst;
                const QString fl = CUtls::GtFlNme(lnk);
                const qsizetype dot = fl.indexOf(QLatin1Char('.'));
                // The dialog shows the name up to its first dot and the extension from its last:
                // "cv.final.doc" gives "cv" and ".doc".
                svAs = dot < 0 ? fl : fl.left(dot);
                const qsizetype lstDot = fl.lastIndexOf(QLatin1Char('.'));
                ext = lstDot < 0 ? QString() : fl.mid(lstDot);
            }
        }
        const QString what = opt == 16 ? QStringLiteral("Add Notes") : opt == 32 ? QStringLiteral("Add Links") : QStringLiteral("Add Links + Notes");
        QString nwSvAs;
        // A cancelled dialog, or no windows object, sends nothing and returns 0.
        if (!m_pTrnWnds || !m_pTrnWnds->RunAdLnkNtsDlg(frst, lst, cmpny, svAs, ext, QStringLiteral("Talentra - %1").arg(what), nwSvAs))
            return 0;
        if (opt == 16 || opt == 64) wrp.m_sNts = CutAtEod(GtCmtRResByIdx(rw, 67));
        if (lnks) {
            // Rebuilt with at most the first attachment, renamed when the user typed a new name.
            wrp.m_aAttchs.clear();
            if (!lnk.isEmpty()) {
                QString pth = lnk;
                // The typed name becomes a file name only cleaned, in the resume's own folder.
                const QString nme = ClnFlNme(nwSvAs);
                // Renamed only when the cleaned name is non-empty and differs from the shown stem
                // ignoring case; a failed rename keeps the old path.
                if (!nme.isEmpty() && nme.compare(svAs, Qt::CaseInsensitive) != 0) {
                    const QString nw = UptDbWthUpdFlNme(rw, lnk, CUtls::GtFldrPth(lnk) + nme + ext);
                    if (!nw.isEmpty()) pth = nw;
                }
                wrp.m_aAttchs << pth;
            }
        }
        return prd ? prd->StNtsNAttch(&wrp) : 0;
    });
}

QString CBusLgc::UptDbWthUpdFlNme(int rw, const QString& old, const QString& nw)
{
    return RunGrd("UptDbWthUpdFlNme", QString(), [&]() -> QString {
        CGrdDbStr* rws = GtTLGrdDBPtr();
        if (!rws) {
            WrtLg(QStringLiteral(" -- UptDbWthUpdFlNme -- Could Not Get One of The Grid Store Pointers -- "));
            return QString();
        }
        if (old.isEmpty() || nw.isEmpty()) {
            WrtLg(QStringLiteral(" -- UptDbWthUpdFlNme -- Existing or New file is empty -- "));
            return QString();
        }
        // The resume moves only once its copy is in place, and never over another file.
        const QString trgt = CpyToUnq(old, CUtls::GtFldrPth(nw), CUtls::GtFlNme(nw));
        if (trgt.isEmpty()) return QString();
        // The old file goes only after CpyToUnq returned a target, and both row columns are set
        // from that returned target rather than from nw.
        QFile::remove(old);
        rws->StClVal(rw, kClFlPth, trgt);
        rws->StClVal(rw, kClLnk, CUtls::GtShrtPth(trgt));
        return trgt;
    });
}

int CBusLgc::SetAttachmentsForTheRecord(const QStringList& cells, QStringList& lst, int lnkMd, CTrnFls* fls)
{
    return RunGrdLn(QStringLiteral("Exception: SetAttachmentsForTheRecord"), 0, [&]() -> int {
        // Both cleared first so an early return leaves no attachment and no copy to clean up.
        lst.clear();
        StTrnCpyPth(QString());
        WrtLg(QStringLiteral("SetAttachmentsForTheRecord - Called"));
        const QString src = cells.value(kClFlPth);
        const QString ext = CUtls::GtFlExt(CUtls::GtFlNme(src));
        const auto lnkSrc = [&] {
            // The source itself is recorded as the copy path; the cleanup compares it with the
            // row's own path and so leaves it alone.
            lst << src;
            StTrnCpyPth(src);
        };
        // Option 2 attaches only in link mode 1 and returns 0 otherwise; option 1 links the
        // source; 0 goes on to copy; any other value attaches nothing and returns 1.
        switch (GtOptSvRsm()) {
        case 2:
            WrtLg(QStringLiteral("ALERT! In Document Setup Dont Link Resume is Selected."));
            if (lnkMd == 1) lnkSrc();
            WrtLg(QStringLiteral("SetAttachmentsForTheRecord - Ended"));
            return lnkMd == 1 ? 1 : 0;
        case 1:
            lnkSrc();
            return 1;
        case 0:
            break;
        default:
            return 1;
        }
        QString fl = src;
        bool rtf = false;
        if (GtOptCnvrtToRtf() == 1) {
            QString cnv;
            QString pln;
            // A conversion that failed leaves an empty working file: the resume goes as it is.
            if (CnvResToTxt(src, cnv, pln, kFlTypRtf) > 0 && QFileInfo(cnv).size() > 0) {
                fl = cnv;
                rtf = true;
            }
        }
        QString nme;
        // The extension follows the converted file: "rtf" after a conversion, else the source's
        // own.
        if (GtOptGnrtNwFlNme() == 1)
            nme = GetFormattedFileNameForTheRecord(cells) + QLatin1Char('.') + (rtf ? QStringLiteral("rtf") : ext);
        const QString loc = (GtOptSelLctn() == 1 ? GtOptLctn1Pth() : GtOptLctn2Pth()).trimmed();
        // With no location nothing is attached, yet 1 is returned and the record still goes.
        if (loc.isEmpty()) {
            WrtLg(QStringLiteral(" -- SetAttachmentsForTheRecord -- No document location set -- "));
            return 1;
        }
        if (!QFileInfo(loc).isDir()) QDir().mkpath(loc);
        // Without a generated name the file keeps its own; after conversion the source name up to
        // its first dot gets "rtf", so "a.b.doc" becomes "a.rtf".
        if (nme.trimmed().isEmpty()) {
            nme = CUtls::GtFlNme(fl);
            if (rtf) {
                const QString srcNme = CUtls::GtFlNme(src);
                const qsizetype dot = srcNme.indexOf(QLatin1Char('.'));
                nme = dot < 0 ? srcNme : srcNme.left(dot + 1) + QStringLiteral("rtf");
            }
        }
        QString why;
        const QString trgt = CpyToUnq(fl, loc, nme, &why);
        if (trgt.isEmpty()) {
            WrtLg(QStringLiteral(" -- SetAttachmentsForTheRecord -- Could not copy -- %1").arg(fl));
            if (fls) {
                // Only the first failure records its folder and reason; later ones just raise the
                // count, and the record still goes without attachment.
                if (fls->fld++ == 0) {
                    fls->fldr = loc;
                    fls->rsn = why;
                }
            }
            return 1;
        }
        StTrnCpyPth(trgt);
        lst << trgt;
        WrtLg(QStringLiteral("SetAttachmentsForTheRecord - Ended"));
        return 1;
    });
}

QString CBusLgc::GetFormattedFileNameForTheRecord(const QStringList& cells)
{
    return RunGrd("GetFormattedFileNameForTheRecord", QString(), [&]() -> QString {
        const QString fl = CUtls::GtFlNme(cells.value(kClFlPth));
        const qsizetype dot = fl.indexOf(QLatin1Char('.'));
        // A name that starts with a dot, or has none, gives an empty stem.
        const QString stem = dot <= 0 ? QString() : fl.left(dot);
        const QString frst = cells.value(10);
        const QString lst = cells.value(11);
        const QString dt = QDate::currentDate().toString(QStringLiteral("MM-dd-yy"));
        const QChar sp(QLatin1Char(' '));
        QString mid;
        // Option 3 with first "A" and last "B" gives "A B"; a value outside 0 to 5 leaves only
        // prefix and suffix.
        switch (GtOptFrmtFlNme()) {
        case 0: mid = lst + sp + frst + sp + dt; break;
        case 1: mid = frst + sp + lst + sp + dt; break;
        case 2: mid = lst + sp + frst; break;
        case 3: mid = frst + sp + lst; break;
        case 4: mid = stem + QStringLiteral(" - ") + frst + sp + lst; break;
        case 5: mid = stem; break;
        default: break;
        }
        // Trimming drops outer spaces from an empty prefix, suffix or middle, but an empty field
        // inside mid leaves a double space.
        return (GtOptPrfx() + sp + mid + sp + GtOptSfx()).trimmed();
    });
}

QString CBusLgc::GtNts4dRec(const QStringList& cells, int rw)
{
    return RunGrd("GtNts4dRec", QString(), [&]() -> QString {
        WrtLg(QStringLiteral(" -- GtNts4dRec -- Called -- "));
        QString nts;
        const int opt = GtCurrDst();
        // Destinations 2 and 8 get a contact block built from the row; other destinations get the
        // resume text; with the option off the note stays empty.
        if (GtOptPstRsmToNts() == 1 && (opt == 2 || opt == 8)) {
            const QString crlf = QStringLiteral("\r\n");
            const auto cl = [&](int c) { return cells.value(c); };
            const auto ln = [&](int c) {
                if (!cl(c).isEmpty()) nts += cl(c) + crlf;
            };
            nts = cl(10);
            if (!cl(11).isEmpty()) nts += QLatin1Char(' ') + cl(11);
            nts += crlf;
            ln(22);
            ln(23);
            // The city line joins the non-empty cells with commas: cell 13 "X", empty 14 and 24
            // "Y" give "X, Y".
            nts += cl(13);
            for (const int c : {14, 24, 15})
                if (!cl(c).isEmpty()) nts += QStringLiteral(", ") + cl(c);
            nts += crlf;
            // The remaining cells each get a line of their own, and empty ones add nothing.
            for (const int c : {16, 25, 45, 44, 46}) ln(c);
        } else if (GtOptPstRsmToNts() == 1) {
            nts = CutAtEod(GtCmtRResByIdx(rw, 67));
            if (nts.toLower().startsWith(QLatin1String("title:"))) {
                // The title line goes, up to its line break; a text that is one title line
                // leaves nothing.
                const qsizetype i = nts.indexOf(QLatin1Char('\n'));
                nts = i < 0 ? QString() : nts.mid(i + 1);
            }
        }
        WrtLg(QStringLiteral(" -- GtNts4dRec -- Ended -- "));
        return nts;
    });
}
