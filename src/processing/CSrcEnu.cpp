/*
 * Turns the sources a Grab reads from into CQueueRec records queued on the queue manager for the
 * worker: selected text through the clipboard, selected files, folders walked with their
 * subfolders, and the e-mail a capture driver delivers. BgEnuPrc picks the path from the grab
 * source and sets the global flags that describe the run. Each path that finds nothing to grab
 * ends the run through EndEmpt. E-mail records carry the id of the run the Grab opened, so records
 * of an ended run are dropped. The file also keeps copies of result records and matches window
 * titles to driver items.
 */
#include "CSrcEnu.h"

#include "CEpnMnuMp.h"

#include "CBusLgc.h"
#include "CClpbrdRdr.h"
#include "CQueueMgr.h"
#include "CQueueRec.h"
#include "CSrcWndHldr.h"
#include "ExplrSel.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CMailHdr.h"
#include "core/CTxtFlHlpr.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CDrvLst.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The same number as CQueueRec::kSrcKnd.
constexpr int kSrcKndCol = 38;
// The e-mail's fields on its records.
constexpr int kDtCol = 19;
constexpr int kBdyTxtCol = 49;
constexpr int kAttLstCol = 51;
constexpr int kSbjCol = 55;
constexpr int kCcCol = 56;
constexpr int kToCol = 57;
constexpr int kFrmCol = 58;
constexpr int kMsgIdCol = 60;
}  // namespace

int CSrcEnuHst::IsSrcEqDstFldr(const QString& file, const QString& fldr) { return CBusLgc::IsSrcEqDstFldr(file, fldr); }

CSrcEnu::CSrcEnu(Desktop& dsk, CSrcEnuHst& hst, CQueueMgr& queMgr, const CActvWndDet& det)
    : m_dsk(dsk), m_hst(hst), m_queMgr(queMgr), m_det(det)
{
}

CSrcEnu::~CSrcEnu() = default;

int CSrcEnu::BgEnuPrc()
{
    // The run flags are set before the branch is chosen; a source outside every range starts
    // nothing and still answers 1.
    return RunGrd("BgEnuPrc", 0, [&] {
        const int src = GtGrbSrc();
        GlblSt::PpdFlRunFlg = src >= kPpdFrst && src <= kPpdLst ? 1 : 0;
        GlblSt::SelTxtGrbFlg = (src == kSelTxt || src == kSelAll) ? 1 : 0;
        if (src == kSelTxt || src == kSelAll) {
            GlblSt::PpdSnglFlg = 0;
            BgnSelAllEnu();
        } else if (src == kSelFls) {
            GlblSt::PpdSnglFlg = 0;
            BgnPcFlsEnu();
        } else if (src == kSelFldrs) {
            GlblSt::PpdSnglFlg = 0;
            BgnPCFlsEnu();
        } else if (src >= kPpdFrst && src <= kPpdLst) {
            // Only this branch leaves PpdSnglFlg as it is, and it starts with an empty keyword
            // string.
            StKwdStr({});
            BgnEnuPpdFls();
        } else if (src >= kEpnFrst && src <= kEpnLst) {
            GlblSt::PpdSnglFlg = 0;
            m_hst.AllGrdStrGrbPrc(0, 0);
            BgnEnuEPNFls();
        }
        return 1;
    });
}

// Shows the message with the given owner, drops the current result set only when dropSet is set,
// and completes the run on the host; it always answers 0 so callers can return it.
int CSrcEnu::EndEmpt(const QString& msg, int own, int dropSet)
{
    m_hst.MsgBx(msg, own);
    if (dropSet) m_hst.DelCurEmptGrdDb(1);
    m_hst.OnGrbCmplt();
    return 0;
}

int CSrcEnu::BgnSelAllEnu()
{
    return RunGrd("BgnSelAllEnu", 0, [&] {
        const QString bse = GtUtls()->GtWrkDir() + QLatin1String(kRsmBse);
        GlblSt::ExpItmCnt = 0;
        if (!m_dsk.available()) {
            if (m_hst.HsToolWnd()) m_hst.BrngToolWndFrnt();
            return EndEmpt(m_dsk.unavailableText(), CSrcEnuHst::kOwnTl, 1);
        }
        int det = 0;
        // A positive answer from the active-window test ends here with 1, with nothing queued and
        // the run not completed by this code.
        if (m_det.DetActvWnd(WndId(GlblSt::TrgtWnd.load()), &det, 0) > 0) return 1;
        CpySrcWndTxt(m_dsk, 1);
        m_dsk.sleepMs(kSelTxtWtMs);
        // The text is kept as the clipboard gave it, its last line break too; blank space
        // alone is nothing to grab.
        QString txt, html;
        {
            // The reader lives only in this block, so it is gone before the file is written and
            // the record queued.
            CClpbrdRdr rdr(m_dsk);
            txt = rdr.GtTxt();
            html = rdr.GtHtml();
        }
        if (txt.trimmed().isEmpty()) txt.clear();
        if (html.trimmed().isEmpty()) html.clear();
        if (txt.isEmpty() && html.isEmpty()) {
            if (m_hst.HsToolWnd()) m_hst.BrngToolWndFrnt();
            return EndEmpt(QStringLiteral("Please select contact information to Grab."), CSrcEnuHst::kOwnTl, 1);
        }
        m_hst.AllGrdStrGrbPrc(0, 0);
        // Captured HTML is only ever written to a file here, never run or shown.
        const QString fl = bse + (txt.isEmpty() ? QStringLiteral(".html") : QStringLiteral(".txt"));
        CTxtFlHlpr().WrtTxtFl(fl, txt.isEmpty() ? html : txt);
        CQueueRec rec;
        rec.StFld(CQueueRec::kFlPth, fl);
        rec.StFld(kSrcKndCol, QStringLiteral("0"));
        // The selected-text flag goes on a copy of the current context, so the context other
        // records share stays unchanged. Without a current context the record carries none and
        // joins the run's context on Add.
        if (const CRunCtxPtr run = m_queMgr.GtRunCtx()) {
            auto ctx = std::make_shared<CRunCtx>(*run);
            ctx->selTxt = 1;
            rec.StRunCtx(std::move(ctx));
        }
        // Abort still answers 1 but queues nothing.
        if (GlblSt::AbrtFlg) return 1;
        GlblSt::NoVldtFlg = 1;
        m_queMgr.Add(rec);
        UpdEnuFlCnt();
        return 1;
    });
}

QString CSrcEnu::GtFldrDst()
{
    // A folder destination exists only when the current destination index equals the driver count;
    // otherwise the answer is empty and IsSmFldr answers 0. Option 1 picks folder 0, and an option
    // of 0 or less falls back to the default transfer folder beside the executable.
    if (GlblSt::CurDstDrvIdx.load() != m_hst.GtDstDrvCnt()) return {};
    const int cur = GtCurrDst();
    if (cur > 0) return m_hst.GtDstFldrByIdx(cur - 1);
    return GtUtls()->GtExeDir() + QLatin1Char('/') + QLatin1String(kDefTrnFldr);
}

int CSrcEnu::IsSmFldr(const QString& fl, const QString& dst)
{
    // The source is compared with the destination only when rows are transferred without being
    // shown first.
    return !dst.isEmpty() && GtShwGrdBfrTrnsfr(0) == 0 && m_hst.IsSrcEqDstFldr(fl, dst) == 1;
}

int CSrcEnu::RfsSmFldr()
{
    GlblSt::ExpItmCnt = 0;
    return EndEmpt(QStringLiteral("Source and destination folders are same. Please select different destination "
                                  "folder and try again!"),
                   CSrcEnuHst::kOwnTl, 1);
}

int CSrcEnu::QueFl(const QString& fl)
{
    CQueueRec rec;
    rec.StFld(CQueueRec::kFlPth, fl);
    rec.StFld(kSrcKndCol, QStringLiteral("0"));
    // Once Abort is set this answers 0 without queueing, which ends the callers' loops.
    if (GlblSt::AbrtFlg) return 0;
    m_queMgr.Add(rec);
    UpdEnuFlCnt();
    return 1;
}

int CSrcEnu::BgnPcFlsEnu()
{
    return RunGrd("BgnPcFlsEnu", 0, [&] {
        const QString dst = GtFldrDst();
        QStringList fls;
        // A failed enumeration is only logged; any names it returned are still used.
        if (GtExplrSelFls(m_dsk, fls) <= 0)
            WrtLg(QStringLiteral(" -- BgnPcFlsEnu -- Problems Enumerating PC Files Enumerations -- "));
        if (fls.isEmpty())
            return EndEmpt(QStringLiteral("Please select resume(s) to Grab."), CSrcEnuHst::kOwnTl, 1);
        m_hst.AllGrdStrGrbPrc(0, 0);
        m_hst.BrngMnWndFrnt();
        // The expected count is the whole selection, even when the loop stops early.
        GlblSt::ExpItmCnt = int(fls.size());
        for (int i = 0; i < fls.size(); ++i) {
            // Only the first file is compared with the destination: a clash refuses the whole Grab
            // before anything is queued.
            if (i == 0 && IsSmFldr(fls[i], dst)) return RfsSmFldr();
            if (GlblSt::AbrtFlg || !QueFl(fls[i])) break;
        }
        return 1;
    });
}

int CSrcEnu::BgnPCFlsEnu()
{
    return RunGrd("BgnPCFlsEnu", 0, [&] {
        const QString dst = GtFldrDst();
        QStringList fldrs;
        if (GtExplrSelFls(m_dsk, fldrs) <= 0)
            WrtLg(QStringLiteral(" -- BgnPCFlsEnu -- Problems Enumerating PC Folder Enumerations -- "));
        if (fldrs.isEmpty())
            return EndEmpt(QStringLiteral("Please select resume folder(s) to Grab."), CSrcEnuHst::kOwnMn, 1);
        m_hst.AllGrdStrGrbPrc(0, 0);
        m_hst.BrngMnWndFrnt();
        // The count grows by each folder's file count as the folder is reached.
        GlblSt::ExpItmCnt = 0;
        for (const QString& raw : fldrs) {
            if (GlblSt::AbrtFlg) break;
            const QString fldr = raw.trimmed();
            // A selected entry that is not a folder is skipped without a message.
            if (!IsDir(fldr)) continue;
            QStringList fls;
            GtFlsFrmFldNSbFld(fldr, fls);
            // An empty folder ends the Grab but keeps the result set (dropSet 0); files of earlier
            // folders are already queued by then.
            if (fls.isEmpty())
                return EndEmpt(QStringLiteral("The folder \"%1\" selected is empty.").arg(fldr), CSrcEnuHst::kOwnTl, 0);
            GlblSt::ExpItmCnt += int(fls.size());
            for (int i = 0; i < fls.size(); ++i) {
                // The first file of each folder is compared with the destination, so a clash in a
                // later folder returns after the earlier folders' files were queued.
                if (i == 0 && IsSmFldr(fls[i], dst)) return RfsSmFldr();
                // Abort returns from the whole walk, not only from this folder's loop.
                if (GlblSt::AbrtFlg || !QueFl(fls[i])) return 1;
            }
        }
        return 1;
    });
}

int CSrcEnu::IsDir(const QString& path)
{
    return RunGrd("IsDir", 0, [&] { return (!path.isEmpty() && QFileInfo(path).isDir()) ? 1 : 0; });
}

void CSrcEnu::GtFlsFrmFldNSbFld(const QString& fldr, QStringList& fls)
{
    RunGrdVoid("GtFlsFrmFldNSbFld", [&] {
        const QDir dir(fldr);
        // Hidden and system entries are listed too, in no set order. Dot files are skipped below,
        // but folders whose names start with a dot are still walked.
        const QFileInfoList ents =
            dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QFileInfo& fi : ents) {
            if (fi.isDir()) {
                // A linked folder may lead back to one of its parents: walking it would never end.
                if (!fi.isSymLink()) GtFlsFrmFldNSbFld(fi.absoluteFilePath(), fls);
                continue;
            }
            if (fi.fileName().startsWith(QLatin1Char('.'))) continue;
            fls << fi.absoluteFilePath();
        }
    });
}

void CSrcEnu::UpdEnuFlCnt()
{
    RunGrdVoid("UpdEnuFlCnt", [&] {
        // The scanned count advances only when the grid is shown before the transfer.
        if (GtShwGrdBfrTrnsfr(0) != 1) return;
        IncScndFlCnt();
        if (m_hst.HsMnWnd())
            m_hst.StStsTxt(QStringLiteral("%1 File(s) Scanned.").arg(GlblSt::ScndFlCnt.load()), 0);
    });
}

int CSrcEnu::StrtPrcEmlNFllpDta(const QString& hdr, const QString& body, const QStringList& atts, std::uint64_t run)
{
    // Queues one record per attachment of a usable type, skipping PDF and unknown types. When no
    // attachment qualifies, the body itself is written to a unique file and queued as the single
    // record, with the attachment count given. Abort answers -1, and any records queued before it
    // stay in the queue.
    return RunGrd("StrtPrcEmlNFllpDta", 0, [&] {
        const CMailHdr mh(hdr);
        // A plain-text body has each line break turned into <BR> for the body field; the file
        // written later keeps the body unchanged.
        const QString shwn = CUtls::IsHtml(body) == 1 ? body : QString(body).replace(QLatin1Char('\n'), QStringLiteral("<BR>"));
        // The fields every record of this e-mail carries.
        auto stMlFlds = [&](CQueueRec& rec) {
            rec.StRunId(run);
            rec.StFld(kBdyTxtCol, shwn);
            rec.StFld(kDtCol, mh.GtDt());
            rec.StFld(kSbjCol, mh.GtSbj());
            rec.StFld(kMsgIdCol, mh.GtMsgId());
            rec.StFld(kCcCol, mh.GtCc());
            rec.StFld(kToCol, mh.GtTo());
            rec.StFld(kFrmCol, mh.GtFrm());
        };
        int queued = 0;
        for (const QString& raw : atts) {
            const QString att = raw.trimmed();
            const int knd = CUtls::GtFlTyp(att);
            if (knd == kFlTypNone || knd == kFlTypPdf) continue;
            CQueueRec rec;
            rec.StFld(CQueueRec::kFlPth, att);
            rec.StFld(kSrcKndCol, QStringLiteral("1"));
            rec.StFld(CQueueRec::kAttCnt, QStringLiteral("1"));
            rec.StFld(kAttLstCol, att + QChar(0xBB));
            stMlFlds(rec);
            if (GlblSt::AbrtFlg) {
                WrtLg(QStringLiteral(" -- StrtPrcEmlNFllpDta -- ABORT 1 -- "));
                return -1;
            }
            m_queMgr.Add(rec);
            ++queued;
        }
        if (queued == 0) {
            const QString fldr = GtUtls()->GtWrkDir() + QStringLiteral("TempTransFolder/");
            QDir().mkpath(fldr);
            const QString fl = CUtls::GtUnqFlNme(fldr + QStringLiteral("tl_body") +
                                                 (CUtls::IsHtml(body) == 1 ? QStringLiteral(".html") : QStringLiteral(".txt")));
            CTxtFlHlpr().WrtTxtFl(fl, body);
            CQueueRec rec;
            rec.StFld(kSrcKndCol, QStringLiteral("1"));
            rec.StFld(CQueueRec::kAttCnt, QString::number(atts.size()));
            rec.StFld(CQueueRec::kFlPth, fl);
            stMlFlds(rec);
            if (GlblSt::AbrtFlg) {
                WrtLg(QStringLiteral(" -- StrtPrcEmlNFllpDta -- ABORT 2 -- "));
                return -1;
            }
            m_queMgr.Add(rec);
        }
        return 1;
    });
}

int CSrcEnu::BgnEnuEPNFls()
{
    return RunGrd("BgnEnuEPNFls", 0, [&] {
        // The run this Grab opened: the driver's start waits for an earlier driver with the
        // messages flowing, so by its end the run open may be another's.
        const std::uint64_t run = m_queMgr.GtOpnRun();
        // Without a tool window, a present main window has the run completed before the driver
        // starts.
        if (!m_hst.HsToolWnd() && m_hst.HsMnWnd()) m_hst.OnGrbCmplt();
        const int src = GtGrbSrc();
        GlblSt::PpdFlRunFlg = src >= kPpdFrst && src <= kPpdLst ? 1 : 0;
        if (src < kEpnFrst || src > kEpnLst) {
            WrtLg(QStringLiteral(" -- BgnEnuEPNFls -- Invalid source index -- "));
            return -1;
        }
        // pos counts items from kEpnFrst: a source of kEpnFrst + 2 gives pos 2.
        const int pos = src - kEpnFrst;
        GlblSt::EmlFldrItmFlg = m_hst.IsEpnFldrItm(pos) == 1 ? 1 : 0;
        CDrvLst* lst = m_hst.GtCapSrcLst();
        CDriver* drv = lst ? lst->GtDrv(m_hst.GtEpnDrvIdx(pos)) : nullptr;
        // Only a started driver thread ends the run later; without one it ends here, with the
        // empty set the grab made for it, unless it has ended already (Stop during the start).
        const int strtd = drv ? m_hst.StrtEpnDrv(*drv) : 0;
        if (strtd != 1) {
            // ClmRunEnd(run) answers 1 only for the first claim of this run, so this end and a
            // Stop during the start never both complete it; kNoRun skips the claim and only logs.
            if (run != CQueueMgr::kNoRun && m_queMgr.ClmRunEnd(run) == 1) {
                m_hst.DelCurEmptGrdDb(1);
                m_hst.OnGrbCmplt();
            } else {
                WrtLg(QStringLiteral(" -- BgnEnuEPNFls -- the run %1 has ended already -- ").arg(run));
            }
        }
        // The answer is StrtEpnDrv's own, 0 when no driver was found.
        return strtd;
    });
}

void CSrcEnu::AddResDta(const CQueueRec& rec)
{
    RunGrdVoid("AddResDta", [&] {
        auto cpy = std::make_unique<CQueueRec>();
        // The copy gets the fields, hit counts, context and run; the source record keeps its text
        // buffer and search blocks.
        cpy->Cpy(rec);
        m_ResDta.push_back(std::move(cpy));
    });
}

CQueueRec* CSrcEnu::GtResDtaPtr(int idx)
{
    // The answer is null outside 0..size-1. A pointer stays valid as later records are added,
    // because each record sits in its own allocation, but not after ClrNwSrchWithArr.
    return RunGrd("GtResDtaPtr", static_cast<CQueueRec*>(nullptr), [&]() -> CQueueRec* {
        return (idx >= 0 && idx < int(m_ResDta.size())) ? m_ResDta[size_t(idx)].get() : nullptr;
    });
}

void CSrcEnu::ClrNwSrchWithArr()
{
    RunGrdVoid("ClrNwSrchWithArr", [&] { m_ResDta.clear(); });
}

int CSrcEnu::AtDetEPNItm(const QString& ttl)
{
    return RunGrd("AtDetEPNItm", 0, [&] {
        const QString low = ttl.toLower();
        const CDrvLst* lst = m_hst.GtCapSrcLst();
        // The driver's "Email" item as the grab bar numbers it, so both name the same item.
        CEpnMnuMp mp;
        const QList<CEpnMnuItm> itms = mp.Bld(lst);
        for (const CEpnMnuItm& itm : itms) {
            // Folder items are skipped, and the first driver name the title contains wins, so list
            // order settles two names that both match.
            if (itm.fldr) continue;
            CDriver* drv = lst->GtDrv(itm.drvIdx);
            QString nme = drv->GtLnkNme().toLower();
            // For this one link name the version text is cut off, so a title naming it without the
            // version still matches.
            if (nme == QLatin1String("outlook express 5.0/6.0")) nme = nme.left(nme.indexOf(QLatin1String("5.0/6.0"))).trimmed();
            // The answer is the menu item's id, not the driver index; -1 when no name matches.
            if (low.contains(nme)) return itm.id;
        }
        return -1;
    });
}

int CSrcEnu::AtDetPPDItm(const QString& ttl)
{
    return RunGrd("AtDetPPDItm", 0, [&] {
        const QString low = ttl.toLower();
        const CDrvLst* lst = m_hst.GtCapSrcLst();
        for (int i = 0; lst && i < lst->GtArrCnt(); ++i) {
            CDriver* drv = lst->GtDrv(i);
            if (!drv || drv->GtKnd() != CDriver::kPpd) continue;
            // A driver whose library offers no name cannot be told by a title: matching it
            // against an empty name would claim every window.
            const QString nme = m_hst.GtPpdWndNme(*drv).toLower();
            if (nme.isEmpty()) continue;
            // The answer is kPpdFrst plus the driver's list index: the driver at index 3 gives
            // kPpdFrst + 3, a source BgEnuPrc treats as a driver file run.
            if (low.contains(nme)) return kPpdFrst + i;
        }
        return -1;
    });
}
