// The business logic's processing of one record: filter, conversion, keyword search and
// parsing into the record, then the row of the run's result set.
#include "CBusLgc.h"
#include "CQueueMgr.h"
#include "CQueueRec.h"
#include "CRunSink.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CTxtFlHlpr.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CConvertorStore.h"
#include "core/plugins/CParserFactory.h"
#include "core/plugins/CResParserStore.h"
#include "platform/FileName.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"
#include "stores/CFtrMgr.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CMlDbStr.h"
#include "stores/CMlMsg.h"
#include "stores/CSrchBlks.h"
#include "stores/CTlStrAcc.h"
#include "stores/StrObjs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <array>
#include <climits>

namespace {

// Record fields 10 to 46 are the parsed ones: AdResDtaToGrdImpl blanks these columns, counts the
// non-empty ones and copies a chosen few across.
constexpr int kFrstPrsdFld = 10;
constexpr int kLstPrsdFld = 46;
// Set to "1" when any keyword with hits passes the filter's IsHtWrd test.
constexpr int kClHtWrd = 6;
// The same index is read from the record as the file kind that the resume check passes to the
// parser.
constexpr int kClFlKnd = 7;
// Relevance cell: a score from 0 to 100 written by Rlvnc, or "0" without keywords.
constexpr int kClRlvnc = 8;
// Source file date, in kDtFmt form.
constexpr int kClDt = 19;
// Filled from FrmKwdStrCnt over the keyword data and the finished row.
constexpr int kClKwdCnt = 21;
// Message index in the mail store, set when AdRw adds the message.
constexpr int kClMlIdx = 61;
// Holds "1" when at least three parsed fields are non-empty.
constexpr int kClCntct = 47;
// The file kinds that become rows: doc, rtf, txt and html.
constexpr int kRwKndMsk = 0x36;
// Dates in the program's own cells, never the locale's.
const QString kDtFmt = QStringLiteral("M/d/yyyy");

// Parser field id -> record field, in the order the parser is asked.
struct CPrsdFld {
    // Id passed to the parser's GtFld.
    int id;
    // Record field that receives the value.
    int fld;
};
// Id 1 comes before id 2 on purpose: PrsNGtRests takes id 2 only after id 1 gave a value.
constexpr std::array<CPrsdFld, 17> kPrsdFlds{{{1, 10},  {2, 11},  {5, 22},  {6, 23},  {7, 13},  {8, 14},
                                              {10, 24}, {9, 15},  {11, 16}, {12, 25}, {13, 26}, {14, 42},
                                              {15, 43}, {16, 12}, {17, 44}, {18, 46}, {19, 17}}};

// An empty path gives an empty string without touching the disk.
QString RdFl(const QString& path) { return path.isEmpty() ? QString() : CTxtFlHlpr().RdWhlFl(path); }

// Copies a file onto a working file (replacing the empty reserved one). Working files are
// rebuilt from their source when lost, so unlike QFile::copy this does not wait for the disk.
bool CpyWrkFl(const QString& src, const QString& dst)
{
    QFile in(src);
    QFile out(dst);
    // Truncate empties the reserved file before writing; a source that cannot be opened leaves it
    // as the empty file UnqTmpNme made.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray all = in.readAll();
    // The whole file is read into memory; success only when every byte was written.
    return out.write(all) == all.size();
}

}  // namespace

// ---- Processing one record -------------------------------------------------------------------

int CBusLgc::PrcResmDta(CQueueRec& rec)
{
    // Returns 0 for an empty path, a filter mismatch or a failed keyword search; otherwise the
    // converter's value below 1 when it failed, or the parse result.
    WrtLg(QStringLiteral(" -- PrcResmDta -- Begin -- "));
    const CRunCtx* ctx = rec.GtRunCtx().get();
    const QString pth = rec.GtFld(CQueueRec::kFlPth);
    // The hit array takes the run's term count, or the global count for a record without a run
    // context; the record starts with no search blocks.
    rec.SzHitArr(ctx ? ctx->srchTrmCnt : int(GlblSt::SrchTrmCnt));
    rec.StSrchBlks(nullptr);
    if (pth.isEmpty()) {
        WrtLg(QStringLiteral(" -- PrcResmDta -- Resume file path is empty -- "));
        return 0;
    }
    // A filter miss ends the work before any working file exists.
    if (GtFtrMgrPtr()->IsResEligibWithFtr(pth) == 0) {
        WrtLg(QStringLiteral(" -- PrcResmDta -- Resume is not matched with the given Filter  -- "));
        return 0;
    }
    QString cnv;
    QString pln;
    int res = CnvResToTxt(pth, cnv, pln, kFlTypTxt);
    // A converter failure does not return early: the rename and the clean-up below still run, and
    // the value below 1 is returned.
    if (res < 1) {
        WrtLg(QStringLiteral(" -- PrcResmDta -- converter failed -- return value: %1 -- ").arg(res));
    } else {
        rec.StFld(CQueueRec::kCnvFl, cnv);
        LdCnvTxt(rec);
        // pln is empty unless the source is HTML, so the plain-text field is empty for other
        // kinds.
        rec.StFld(CQueueRec::kPlnTxt, QFileInfo::exists(pln) ? RdFl(pln) : QString(""));
        const int kwdActv = ctx ? ctx->kwdActv : ChkKwdStr();
        const int kwdCol = ctx ? ctx->kwdColFlg : int(GlblSt::KwdColFlg);
        // With no keywords active and no keyword columns, the search is skipped and the hit counts
        // stay as sized above.
        if (kwdActv == 0 && kwdCol == 0) {
            res = PrsNGtRests(rec);
        } else {
            // A record keeps the terms of its own run, which a newer grab may have replaced.
            if (ctx && m_KwdSrchr.GtTrms() != ctx->srchTrms)
                m_KwdSrchr.BldTrms(ctx->srchTrms, int(ctx->srchTrms.size()));
            // HTML is searched in its plain companion, every other kind in the converted file.
            const QString txt = CUtls::GtFlTyp(pth) == kFlTypHtml ? pln : cnv;
            if (SrchForKywrds(rec, txt) != 1) {
                WrtLg(QStringLiteral(" -- PrcResmDta -- Search for kewyord failed -- "));
                // This return skips the shared clean-up below, so both working files are removed
                // here.
                DelWrkFls(cnv, pln);
                return 0;
            }
            CpyHitCnts(rec);
            res = PrsNGtRests(rec);
        }
    }
    // The rename comes after parsing, so it can use the parsed name fields, and before
    // AdResDtaToGrd reads the source path for the row.
    ChkNChngFlNme(rec);
    // The plain companion's text now rides in the record; the converted file stays only for a
    // record on its way to a row.
    DelWrkFls(res == 1 ? QString() : rec.GtFld(CQueueRec::kCnvFl), pln);
    WrtLg(QStringLiteral(" -- PrcResmDta -- End -- "));
    return res;
}

// The counter per stem only grows and lives across calls. E.g. with counter 0 and files
// Tempconvert and Tempconvert1 present, the tries "", 1 and 2 yield Tempconvert2 and the counter
// stays 2; the next call starts at 2, finds it taken and moves on.
QString CBusLgc::UnqTmpNme(const QString& dir, const QString& stem, const QString& ext)
{
    // The worker and the windows (Transfer, restores) both make working files.
    const std::lock_guard lck(m_TmpMtx);
    int& no = m_TmpNo[stem];
    for (;; ++no) {
        const QString cand = dir + stem + (no ? QString::number(no) : QString()) + ext;
        QFile f(cand);
        // NewOnly creates the file only when no file of that name exists, so the empty file left
        // behind holds the name against any other caller.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return cand;
        if (!QFileInfo::exists(cand)) return cand;  // folder not writable: nothing to reserve
    }
}

int CBusLgc::CnvResToTxt(const QString& src, QString& cnv, QString& pln, int knd)
{
    // Returns -1 for a missing convertor store or an unsupported source kind, otherwise the copy's
    // or the converter's result. knd only picks the extension: kFlTypRtf gives ".rtf", kFlTypHtml
    // ".html", any other ".txt".
    return RunGrd("CnvResToTxt", 0, [&]() -> int {
        cnv.clear();
        pln.clear();
        auto* str = dynamic_cast<CConvertorStore*>(GtPrsrFctry()->GtStore(CStore::TYP_CONVERTOR));
        if (!str) {
            WrtLg(QStringLiteral(" -- CnvResToTxt -- Could Not Get Convertor Store from factory -- "));
            return -1;
        }
        const int typ = CUtls::GtFlTyp(src);
        if (typ != kFlTypDoc && typ != kFlTypRtf && typ != kFlTypPdf && typ != kFlTypTxt && typ != kFlTypSelTxt &&
            typ != kFlTypHtml)
            return -1;
        // The trailing slash is needed because UnqTmpNme joins folder, stem and extension by plain
        // concatenation.
        const QString dir = Paths::join(GtUtls()->GtWrkDir(), QString::fromLatin1(kTmpCnvDir)) + QLatin1Char('/');
        QDir().mkpath(dir);
        const QString ext = knd == kFlTypRtf ? QStringLiteral(".rtf")
                            : knd == kFlTypHtml ? QStringLiteral(".html")
                                                : QStringLiteral(".txt");
        cnv = UnqTmpNme(dir, QStringLiteral("Tempconvert"), ext);
        // Only an HTML source has a plain-text companion: a second working file for every
        // other record was made and never used.
        if (typ == kFlTypHtml) pln = UnqTmpNme(dir, QStringLiteral("TempNoFormat"), ext);
        int res = 0;
        // Text sources are copied as they are; the other kinds, pdf among them, go through the
        // convertor store.
        if (typ == kFlTypTxt || typ == kFlTypSelTxt)
            res = CpyWrkFl(src, cnv) ? 1 : 0;
        else
            res = str->CnvrtWthTmpPth(src, cnv, pln, CConvertorStore::kPlnCmpnMd);
        // After a failure no working file is left and both out-paths are empty.
        if (res < 1) {
            DelWrkFls(cnv, pln);
            cnv.clear();
            pln.clear();
        }
        return res;
    });
}

void CBusLgc::DelWrkFls(const QString& cnv, const QString& pln)
{
    // Only our own working files: a record's converted-file field may name another file.
    const QString dir = QDir::cleanPath(Paths::join(GtUtls()->GtWrkDir(), QString::fromLatin1(kTmpCnvDir)));
    // Compares each file's cleaned folder with the cleaned working folder: a file in a subfolder
    // of it or anywhere else stays, and empty names are skipped.
    for (const QString& f : {cnv, pln})
        if (!f.isEmpty() && QDir::cleanPath(QFileInfo(f).absolutePath()) == dir) QFile::remove(f);
}

int CBusLgc::LdCnvTxt(CQueueRec& rec)
{
    // No converted file gives 0 and no buffer.
    const QString pth = rec.GtFld(CQueueRec::kCnvFl).trimmed();
    if (pth.isEmpty()) return 0;
    QFile f(pth);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const qint64 sz = f.size();
    // A file of kMxTxtLd bytes or more is not loaded, yet 1 is returned; PrsNGtRests then reads or
    // parses the converted file itself.
    if (sz < kMxTxtLd) {
        auto buf = std::make_unique<char[]>(std::size_t(sz) + 1);
        const qint64 got = f.read(buf.get(), sz);
        // The terminator goes after the bytes actually read, and a failed read gives an empty
        // string.
        buf[std::size_t(got > 0 ? got : 0)] = '\0';
        rec.StTxtBuf(std::move(buf));
    }
    return 1;
}

int CBusLgc::SrchForKywrds(CQueueRec& rec, const QString& txtPth)
{
    return RunGrd("SrchForKywrds", 0, [&]() -> int {
        int mode = 0;
        // The kind is taken from the source's file name: doc and txt use mode 0, rtf 4 and html 2;
        // any other kind returns 0, so with keywords active PrcResmDta drops such a record, pdf
        // included.
        switch (CUtls::GtFlTyp(CUtls::GtFlNme(rec.GtFld(CQueueRec::kFlPth)))) {
        case kFlTypDoc:
        case kFlTypTxt: mode = 0; break;
        case kFlTypRtf: mode = 4; break;
        case kFlTypHtml: mode = 2; break;
        default: return 0;
        }
        // Counts are reset per record so CpyHitCnts copies only this record's hits.
        m_KwdSrchr.RstHtCnts();
        if (m_KwdSrchr.VldNSrch(rec, txtPth, mode) != 1) return 0;
        const CRunCtx* ctx = rec.GtRunCtx().get();
        const int kwdActv = ctx ? ctx->kwdActv : ChkKwdStr();
        const int grbMd = ctx ? ctx->grbMd : int(GlblSt::RunKnd);
        // Without the keyword-search library every term has no hits and the record goes on.
        if (kwdActv && m_SrchrDll.IsLdd()) return m_SrchrDll.RunSrch(grbMd == kGrbMdWthnRes ? 0 : 1, 0);
        return 1;
    });
}

void CBusLgc::CpyHitCnts(CQueueRec& rec)
{
    // Hit i of the record takes the count of the searcher's term i.
    const int n = m_KwdSrchr.GtTrmCnt();
    for (int i = 0; i < n; ++i) rec.StHit(i, m_KwdSrchr.GtHtCnt(i));
}

int CBusLgc::PrsNGtRests(CQueueRec& rec)
{
    // Returns -1 without a parser store or converted file, -5 when the check finds no resume,
    // otherwise 1.
    return RunGrd("PrsNGtRests", 0, [&]() -> int {
        const char* txt = rec.GtTxtBuf();
        auto* prsr = dynamic_cast<CResParserStore*>(GtPrsrFctry()->GtStore(CStore::TYP_RESPARSER));
        if (!prsr) {
            WrtLg(QStringLiteral(" -- PrsNGtRests -- Could Not Get Res Parser Store from factory -- "));
            return -1;
        }
        WrtLg(QStringLiteral(" -- PrsNGtRests -- ParseAndGetTheResults Called -- "));
        const QString sbj = rec.GtFld(55);
        // A non-empty field 55 that names an e-mail template switches to e-mail parsing below.
        const bool eml = !sbj.isEmpty() && !GtUtls()->GtDEmlTmplNme(sbj).isEmpty();
        const QString cnv = rec.GtFld(CQueueRec::kCnvFl);
        if (cnv.isEmpty() || !QFileInfo(cnv).isFile()) return -1;
        // Uses the loaded buffer, read as Windows-1252, when present; otherwise the converted
        // file.
        const auto txtOrFl = [&] { return txt ? Win1252::fromCString(txt) : RdFl(cnv); };
        // A record already parsed gets its text but no parser call, so its fields stay as they
        // came.
        if (CUtls::GtIntVal(rec.GtFld(CQueueRec::kPrPrsd)) == 1) {
            WrtLg(QStringLiteral(" -- PrsNGtRests -- Resume Is Already Parsed, So Skipping Parsing. -- "));
            rec.StFld(CQueueRec::kRsmTxt, txtOrFl());
            return 1;
        }
        const CRunCtx* ctx = rec.GtRunCtx().get();
        const int kwdActv = ctx ? ctx->kwdActv : ChkKwdStr();
        const int kwdCol = ctx ? ctx->kwdColFlg : int(GlblSt::KwdColFlg);
        // Without keywords the searcher's check never ran: items of a mail folder, and every
        // document while the resume validator is on, are checked here.
        const bool vldt = GlblSt::EmlFldrItmFlg == 1 || GtDoVldtn() == 1;
        // The check runs only with no keywords and no keyword columns, NoVldtFlg at 0 and vldt
        // true; the loaded text is checked when present, otherwise the file.
        if (kwdActv == 0 && kwdCol == 0 && GlblSt::NoVldtFlg == 0 && vldt) {
            const int knd = CUtls::GtIntVal(rec.GtFld(kClFlKnd));
            const int r = txt ? prsr->IsRsmTxt(txt, knd) : prsr->IsRsmFl(cnv, knd);
            if (r == CResParserStore::RSM_YES) {
                WrtLg(QStringLiteral(" -- PrsNGtRests -- FILE: %1 - Processed, Is Resume.- %2 ")
                          .arg(CUtls::GtFlNme(cnv))
                          .arg(r));
            } else {
                WrtLg(QStringLiteral(" -- PrsNGtRests -- FILE: cn File name: %1\t actual FN: %2 - , Not a valid Resume. - %3 ")
                          .arg(CUtls::GtFlNme(cnv), CUtls::GtFlNme(rec.GtFld(CQueueRec::kFlPth)))
                          .arg(r));
                return -5;
            }
        }
        const QString pth = rec.GtFld(CQueueRec::kFlPth);
        prsr->StTxt(pth, int(pth.size()));
        // E-mail parsing and the file fallback read the resume text back from the converted file;
        // the buffer branch uses the buffer.
        if (eml) {
            prsr->PrsEml(pth, cnv, sbj, 2, 3, QString(""));
            rec.StFld(CQueueRec::kRsmTxt, RdFl(cnv));
        } else if (txt) {
            prsr->PrsTxt(txt, 1);
            rec.StFld(CQueueRec::kRsmTxt, Win1252::fromCString(txt));
        } else {
            WrtLg(QStringLiteral(" -- PrsNGtRests -- No contents, so giving file name %1").arg(cnv));
            prsr->PrsFl(cnv, 1);
            rec.StFld(CQueueRec::kRsmTxt, RdFl(cnv));
        }
        bool frst = false;
        for (const CPrsdFld& f : kPrsdFlds) {
            // E.g. a parser giving nothing for id 1 but a value for id 2 leaves record field 11 as
            // it was.
            if (f.id == 2 && !frst) continue;
            std::array<char, 256> buf{};
            prsr->GtFld(f.id, buf.data(), int(buf.size()));
            // The last byte is forced to NUL so a value filling all 256 bytes is still terminated;
            // an empty first byte means no value, and the record field keeps what it had.
            buf.back() = '\0';
            if (buf[0] == '\0') continue;
            if (f.id == 1) frst = true;
            rec.StFld(f.fld, Win1252::fromCString(buf.data()));
        }
        WrtLg(QStringLiteral(" -- PrsNGtRests -- ParseAndGetTheResults Completed -- "));
        return 1;
    });
}

// ---- The row -------------------------------------------------------------------------------

int CBusLgc::GtRsPtrs(const CRunCtx* ctx, CRsPtrs& p)
{
    // A record's run target wins over the current index, so its row goes to the set its run
    // started on even after navigation; hld keeps that set alive while p is in use.
    if (ctx && ctx->trgt) {
        p.hld = ctx->trgt;
    } else {
        const CGrddbFctry* fct = GtGrdDbFctryPtr();
        p.hld = fct->GtGrdDbRef(fct->GtCurIdx());
    }
    if (!p.hld) return 0;
    p.rws = p.hld->GtGrdDbStr();
    p.ml = p.hld->GtMlDbStr();
    p.kwd = p.hld->GtKwdDta();
    return (p.rws && p.ml && p.kwd) ? 1 : 0;
}

int CBusLgc::Rlvnc(const CQueueRec& rec, QString& val)
{
    const CSrchBlks* blks = rec.GtSrchBlks();
    // Block 0 exists only when the run has at least one term.
    const QvHitBlock* b = blks ? blks->GtBlk(0) : nullptr;
    if (!b) {
        val = QString("");
        return 0;
    }
    // A score outside 0 to 100 is written as "0": 87 stays "87", 140 gives "0".
    val = QString::number((b->score >= 0 && b->score <= 100) ? b->score : 0);
    return 1;
}

int CBusLgc::AdResDtaToGrd(CQueueRec& rec)
{
    const int res = AdResDtaToGrdImpl(rec);
    // A record that became no row leaves no working file behind until the next start.
    if (res != 1) DelWrkFls(rec.GtFld(CQueueRec::kCnvFl), QString());
    return res;
}

int CBusLgc::AdResDtaToGrdImpl(CQueueRec& rec)
{
    return RunGrd("Busn", "AdResDtaToGrd", 0, [&]() -> int {
        CRsPtrs p;
        if (GtRsPtrs(rec.GtRunCtx().get(), p) != 1) {
            WrtLg(QStringLiteral(" -- AdResDtaToGrd -- Could Not Get One of The Grid Store Pointers -- "));
            return -1;
        }
        WrtLg(QStringLiteral(" -- AdResDtaToGrd -- Begin -- "));
        const CRunCtx* ctx = rec.GtRunCtx().get();
        // Each column starts as "0" and the parsed range is blanked; the width comes from the row
        // store.
        QStringList row(p.rws->GtClCnt(), QStringLiteral("0"));
        for (int c = kFrstPrsdFld; c <= kLstPrsdFld && c < row.size(); ++c) row[c] = QString("");
        // Tested after the loop, which bounds itself by the row's size.
        if (row.size() < CGrdDbStr::kFxdClCnt) return -1;

        const QString pth = rec.GtFld(CQueueRec::kFlPth);
        const int srcKnd = CUtls::GtIntVal(rec.GtFld(CQueueRec::kSrcKnd));
        QString dt("");
        int knd = kFlTypNone;
        // Only source kinds 0 and 1 give a date and a file kind; any other keeps knd at kFlTypNone
        // for the test below.
        if (srcKnd == 0 || srcKnd == 1) {
            dt = CUtls::GtFlDt(pth);
            knd = CUtls::GtFlTyp(pth);
        }
        // A kind passes only when it is non-zero with every bit inside kRwKndMsk: 0x02 or 0x06
        // passes, 0x08 and 0 fail.
        if ((knd & kRwKndMsk) != knd || knd == 0) {
            WrtLg(QStringLiteral(" -- AdResDtaToGrd -- Un Supported File Type Skipping -- "));
            return -1;
        }
        row[36] = CUtls::GtFlNme(pth);
        row[37] = pth;
        row[kClFlKnd] = QString::number(knd);
        row[38] = rec.GtFld(CQueueRec::kSrcKnd);
        row[kClDt] = dt;
        for (int c : {1, 2, 5, 6, 39, 40}) row[c] = QStringLiteral("0");
        for (int c : {9, 20, 21}) row[c] = QString("");
        // Age and sort key come from the same date cell; an empty date gives an empty age.
        row[18] = GtRsmAg(dt);
        row[41] = GtMdfDt2Srt(dt);

        int fld = 0;
        // The row's cells get the address library's forms (phone, state, zip, names, e-mail)
        // as every later refill of the set gives them; the names are this row's own.
        CAddrFmtNms nms;
        for (int f = kFrstPrsdFld; f <= kLstPrsdFld; ++f) {
            QString v = rec.GtFld(f).trimmed();
            // fld counts the parsed fields that are non-empty after trimming.
            if (!v.isEmpty()) ++fld;
            if (f == 13) CUtls::CptlzWrds(v);
            GtAddrFmtDta(f, v, nms);
            // Only the listed fields reach the row under their own index; field 12 also puts the
            // record's raw value into column 45, and field 17 is kept only when its number is
            // positive.
            switch (f) {
            case 10: case 11: case 13: case 14: case 15: case 16: case 22: case 23: case 24: case 25: case 26:
            case 42: case 43: case 44: case 46:
                row[f] = v;
                break;
            case 12:
                row[12] = v;
                row[45] = rec.GtFld(12);
                break;
            case 17:
                row[17] = CUtls::GtIntVal(v) > 0 ? v : QString("");
                break;
            default:
                break;
            }
        }
        const QString frst = rec.GtFld(10).trimmed();
        const QString lst = rec.GtFld(11).trimmed();
        // E.g. three non-empty parsed fields set the contact flag; two leave it "0".
        if (fld >= 3) row[kClCntct] = QStringLiteral("1");

        // For selected-text runs the row's path becomes a copy named from the two name fields,
        // e.g. "X" and "Y" give "XY.txt"; an empty name or one holding "------" gives
        // "TLResume.txt".
        if (ctx && ctx->selTxt == 1) {
            QString nme = frst + lst;
            if (nme.isEmpty() || nme.contains(QStringLiteral("------"))) nme = QStringLiteral("TLResume");
            nme = nme.trimmed() + QStringLiteral(".txt");
            row[37] = CrtFld2SvSltdTxtFls(row[37], nme);
        }
        // Fields 48 to 60 and 62 to 66 pass straight to the same columns; 61, the mail index, is
        // set in AdRw.
        for (int c = 48; c <= 60; ++c) row[c] = rec.GtFld(c);
        for (int c = 62; c <= 66; ++c) row[c] = rec.GtFld(c);
        // Column 0 gets the row number in AdRw; until then these three hold "0".
        for (int c : {0, kClRlvnc, kClMlIdx}) row[c] = QStringLiteral("0");
        // The short path follows column 37 as changed above.
        row[27] = CUtls::GtShrtPth(row[37]);

        QString cmnts;
        // The visited check may fill cmnts, which become both the message's notes and the comment
        // flag.
        const int h = GtTlStrAccPtr()->ChkRecAlrdyVstNUpd(row, cmnts);
        row[4] = h >= 1 ? QStringLiteral("1") : QStringLiteral("0");
        row[3] = cmnts.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");

        const int kwdActv = ctx ? ctx->kwdActv : ChkKwdStr();
        const int kwdCol = ctx ? ctx->kwdColFlg : int(GlblSt::KwdColFlg);
        if (kwdActv == 0 && kwdCol == 0) {
            row[kClRlvnc] = QStringLiteral("0");
        } else {
            const CFtrMgr* ftr = GtFtrMgrPtr();
            for (int i = 0; i < rec.GtHitCnt(); ++i) {
                // Hit i lives in column kFxdClCnt + i, and its keyword is the one of column id
                // kFrstClId + i.
                const int c = CGrdDbStr::kFxdClCnt + i;
                if (c >= row.size()) {
                    WrtLg(QStringLiteral(" -- Busn -- AdResDtaToGrd -- Some problem with Grid db Column mappings -- "));
                    WrtLg(QStringLiteral(" -- Busn -- AdResDtaToGrd -- Trying to access invalid array index. -- "));
                    break;
                }
                const int hit = rec.GtHit(i);
                row[c] = QString::number(hit);
                QString kwd;
                if (hit > 0 && p.kwd->GtKwdByClId(CKwdDta::kFrstClId + i, kwd) && ftr->IsHtWrd(kwd))
                    row[kClHtWrd] = QStringLiteral("1");
            }
            Rlvnc(rec, row[kClRlvnc]);
        }

        // Never-show applies only when the reject report is hidden and GtShwGrdBfrTrnsfr(0) gives
        // 1. The record is dropped when the never-show lookup and ChkCandRej both give 1, that is
        // when none of the stored keywords has hits in this row.
        if (GtShwRjctRprt() == 0 && GtShwGrdBfrTrnsfr(0) == 1) {
            QString kwds;
            QString kPth;
            if (GtTlStrAccPtr()->ChkRecNvrShw(row[10], row[11], row[12], kwds, kPth) == 1 &&
                RunGrd("ChkCandRej", 0, [&] { return ChkCandRej(*p.kwd, row, kwds); }) == 1) {
                WrtLg(QStringLiteral(" -- AdResDtaToGrd -- %1 %2 - Candidate Rejected - Never Show -- ").arg(row[10], row[11]));
                return -1;
            }
        }
        if (GtShwRjctRprt() == 1)
            WrtLg(QStringLiteral(" -- AdResDtaToGrd -- NeverShow - option is Kept TRUE So \"NeverShow\" resume will be shown"));

        row[5] = IsPrefLctn(row) >= 1 ? QStringLiteral("1") : QStringLiteral("0");
        row[kClKwdCnt] = FrmKwdStrCnt(*p.kwd, row, 1, 0);

        // Body, notes and header are what GtCmtRResByIdx later returns for kSelRsm, the notes
        // selector and kSelHdr.
        CMlMsg msg;
        msg.Rst();
        msg.StBdy(rec.GtFld(CQueueRec::kRsmTxt));
        msg.StNts(cmnts);
        msg.StHdr(rec.GtFld(CQueueRec::kPlnTxt));
        // User columns are filled last, so their mappings read the finished row.
        FllUsrCls(row);
        return AdRw(rec, row, msg, p);
    });
}

// The message is stored and the row counted inside add; if the row store refuses the row, the
// count is taken back and res stays -1.
int CBusLgc::AdRw(CQueueRec& rec, QStringList& row, const CMlMsg& msg, const CRsPtrs& p)
{
    int res = -1;
    const auto add = [&] {
        row[kClMlIdx] = QString::number(p.ml->AddMsg(msg, 0));
        IncGrdResCnt();
        row[0] = QString::number(GlblSt::GrdResCnt.load());
        if (p.rws->AddRwWthDta(row, rec.TkSrchBlks()) < 0) {
            DecGrdResCnt();
            return;
        }
        res = 1;
    };
    // A record whose run ended while it was processed (Abort, Stop) adds nothing: its set may
    // already be the next run's. The end waits for an add under way.
    if (m_pQueMgr) {
        if (!m_pQueMgr->InRun(rec.GtRunId(), add)) {
            WrtLg(QStringLiteral(" -- AdResDtaToGrd -- The run ended, record dropped -- "));
            return -1;
        }
    } else {
        add();
    }
    // A refused row also gives -1 here, after InRun has run add.
    if (res != 1) return -1;
    // Buttons and counter are updated only for an added row.
    if (m_pSnk) m_pSnk->UpdPrvNxtBtns();
    UpdPrcFleCntr(QString(""));
    WrtLg(QStringLiteral(" -- AdResDtaToGrd -- End -- "));
    return 1;
}

void CBusLgc::FllUsrCls(QStringList& row)
{
    LdUsrFlds(0);
    // The captions and mappings of one moment: the windows may change them meanwhile.
    std::lock_guard lock(m_UsrFldMtx);
    // Only user columns with a non-empty UI status are touched; they are blanked first, so a name
    // without a mapping leaves an empty cell instead of the "0" default.
    for (int k = CQvUsrFldMgr::kFrstUsrCol; k <= CQvUsrFldMgr::kLstUsrCol; ++k) {
        QString sts;
        int num = 0;
        m_UsrFldMgr.GtFldUiSts(k, sts, num);
        if (sts.isEmpty()) continue;
        row[k] = QString("");
        QString val;
        // INT_MIN marks "not found", since any real column number differs from it.
        int clNo = INT_MIN;
        m_UsrFldMgr.GtFldInfByNme(sts, val, clNo);
        if (clNo == INT_MIN) continue;  // no mapping of that name
        row[k] = FllFrmMpng({val, clNo}, row, kSlctExct);
    }
}

QString CBusLgc::GtMdfDt2Srt(const QString& dt)
{
    // E.g. month 3, day 7 of year Y gives Y followed by "03" and "07"; an unparsable date joins
    // "-1", "0-1" and "0-1" into "-10-10-1".
    const QDate d = QDate::fromString(dt.trimmed(), kDtFmt);
    const int y = d.isValid() ? d.year() : -1;
    const int m = d.isValid() ? d.month() : -1;
    const int dy = d.isValid() ? d.day() : -1;
    const auto two = [](int v) { return v < 10 ? QStringLiteral("0") + QString::number(v) : QString::number(v); };
    return QString::number(y) + two(m) + two(dy);
}

QString CBusLgc::GtRsmAg(const QString& dt)
{
    // Empty for a blank, unparsable or future date or a year up to 1969; otherwise the days since
    // the date, turned into text by GtAgeTxt with its parentheses removed.
    if (dt.trimmed().isEmpty()) return QString("");
    const QDate d = QDate::fromString(dt.trimmed(), kDtFmt);
    const QDate now = QDate::currentDate();
    if (!d.isValid() || d > now || d.year() <= 1969) return QString("");
    QString age = CUtls::GtAgeTxt(double(d.daysTo(now)));
    age.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    return age.trimmed();
}

int CBusLgc::ChkCandRej(const QStringList& row, const QString& kwds, const QString&)
{
    // Uses the current set's keyword data, not a run's; the unnamed third argument is ignored.
    // Empty kwds give 1 before any store is fetched.
    return RunGrd("ChkCandRej", 0, [&]() -> int {
        if (kwds.trimmed().isEmpty()) return 1;
        CRsPtrs p;
        if (GtRsPtrs(nullptr, p) != 1) {
            WrtLg(QStringLiteral(" -- ChkCandRej -- Could Not Get One of The Grid Store Pointers -- "));
            return -1;
        }
        return ChkCandRej(*p.kwd, row, kwds);
    });
}

int CBusLgc::ChkCandRej(const CKwdDta& kwd, const QStringList& row, const QString& kwds)
{
    const QString kept = kwds.trimmed();
    if (kept.isEmpty()) return 1;
    QSet<QString> st;
    // The list is split on QChar(0xBB), and empty pieces are dropped.
    for (const QString& k : kept.split(QChar(0xBB), Qt::SkipEmptyParts)) st.insert(k);
    QStringList all;
    kwd.GtFndKwds(all);
    for (int j = 0; j < all.size(); ++j) {
        const int k = CKwdDta::kFrstClId + j;
        // Keyword j sits at column id kFrstClId + j, read as row[id - 1]; e.g. with kwds holding
        // "a" and "b", a hit for "b" alone returns -1.
        if (k >= 1 && k <= row.size() && CUtls::GtIntVal(row[k - 1]) > 0 && st.contains(all[j])) return -1;
    }
    return 1;
}

QString CBusLgc::FrmtFndCnt(int n, const QString& cur, const QString& sel)
{
    // With current text and no selection, what follows its first '.' is kept: 5 and "4 Resume(s)
    // Found. (2 Selected)" give "5 Resume(s) Found. (2 Selected)". A '.' at the start, or none at
    // all, keeps nothing.
    if (!cur.isEmpty() && sel.isEmpty()) {
        const qsizetype dot = cur.indexOf(QLatin1Char('.'));
        const QString kept = dot > 0 ? cur.mid(dot + 1).trimmed() : QString();
        return QStringLiteral("%1 Resume(s) Found. ").arg(n) + kept;
    }
    // "(0 Selected)" is dropped, so the count stands alone.
    const QString s = sel == QStringLiteral("(0 Selected)") ? QString() : sel;
    return QStringLiteral("%1 Resume(s) Found. %2").arg(n).arg(s);
}

void CBusLgc::UpdPrcFleCntr(const QString& sel)
{
    RunGrdVoid("UpdPrcFleCntr", [&] {
        if (!m_pSnk) {
            WrtLg(QStringLiteral(" -- UpdPrcFleCntr -- Main frame pointer invalid -- "));
            return;
        }
        // The count comes from GrdResCnt; AdRw raises it before calling here.
        const QString txt = FrmtFndCnt(GlblSt::GrdResCnt, m_pSnk->GtFndCntTxt(), sel);
        m_pSnk->StFndCntTxt(txt, 0);
    });
}

// Returns 1 on the first match of city, state or zip with the preferred lists, and -1 when none
// matches.
int CBusLgc::IsPrefLctn(const QStringList& row) const
{
    // One snapshot, so a reload of the lists on the user-interface thread cannot change them
    // between the count and the reads.
    const CFtrMgr::CPrefLctns lc = GtFtrMgrPtr()->GtPrefLctns();
    const QString cty = row.value(13).trimmed();
    if (!cty.isEmpty()) {
        // Cities match after trimming and without regard to case.
        for (const QString& p : lc.ctys)
            if (p.trimmed().compare(cty, Qt::CaseInsensitive) == 0) return 1;
    }
    QString st = row.value(14);
    if (!st.isEmpty()) {
        // A state longer than two UTF-8 bytes is taken as a name and looked up, lowercased, for
        // its abbreviation; it stays as given when none is found.
        if (st.toUtf8().size() > 2) {
            const QString abbr = lc.stToAbbr.value(st.toLower());
            if (!abbr.isEmpty()) st = abbr;
        }
        st = st.toUpper();
        if (!st.isEmpty()) {
            const QString nme = lc.abbrToSt.value(st);
            // The state matches only when its name is in the list with value 1.
            if (!nme.isEmpty() && lc.sts.value(nme, 0) == 1 && lc.sts.contains(nme)) return 1;
        }
    }
    const QString zip = row.value(15);
    if (!zip.isEmpty()) {
        // Zips match as numbers through KyToInt, so differing text of equal value matches.
        const int z = CGrdDbStr::KyToInt(zip);
        for (const QString& p : lc.zips)
            if (CGrdDbStr::KyToInt(p) == z) return 1;
    }
    return -1;
}

// ---- Working files named after the candidate ---------------------------------------------

QString CBusLgc::ClnFlNme(const QString& nme)
{
    // "." and ".." and hidden names would leave or hide in the folder. The file system counts
    // bytes; room is left for the number that makes a name unique.
    return FileName::plain(nme, kMxFlNmeBytes);
}

namespace {
// True when the path lies directly in the folder (after resolving "." and "..").
bool IsInDir(const QString& pth, const QString& dir)
{
    // E.g. dir/x is inside, while dir/sub/x and dir/../x are not.
    return QDir::cleanPath(QFileInfo(pth).absolutePath()) == QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}
}  // namespace

QString CBusLgc::CrtFld2SvSltdTxtFls(const QString& src, const QString& nme)
{
    // Returns an empty string when the cleaned name would leave the folder. A missing source gets
    // a free target name without any file made; otherwise the result is a copy under the next free
    // name, or src when no copy was made.
    return RunGrd("CrtFld2SvSltdTxtFls", QString(""), [&]() -> QString {
        const QString dir = Paths::join(GtUtls()->GtWrkDir(), QString::fromLatin1(kSltdTxtDir));
        QDir().mkpath(dir);
        QString fl = ClnFlNme(nme);
        // Cleaning can leave nothing or only the extension; both fall back to "TLResume.txt".
        if (fl.isEmpty() || fl == QStringLiteral(".txt")) fl = QStringLiteral("TLResume.txt");
        QString trgt = Paths::join(dir, fl);
        if (!IsInDir(trgt, dir)) return QString("");
        if (!QFileInfo::exists(src)) return QFileInfo::exists(trgt) ? CUtls::GtUnqFlNme(trgt) : trgt;
        // Never over a file already there: the copy takes the next free name. Without a copy
        // the row keeps the file it came from.
        const QString cpy = CpyToUnq(src, dir, CUtls::GtFlNme(trgt));
        return cpy.isEmpty() ? src : cpy;
    });
}

void CBusLgc::ChkNChngFlNme(CQueueRec& rec)
{
    RunGrdVoid("ChkNChngFlNme", [&] {
        const QString pth = rec.GtFld(CQueueRec::kFlPth);
        const QString old = CUtls::GtFlNme(pth);
        // Only source names containing "tl_body" are renamed.
        if (!old.contains(QStringLiteral("tl_body"))) return;
        const QString frst = rec.GtFld(10);
        const QString lst = rec.GtFld(11);
        // The new name is the first and last name with a space between, or the last alone when the
        // first is empty; the extension is kept.
        const QString nme = ClnFlNme(frst.isEmpty() ? lst : frst + QLatin1Char(' ') + lst);
        if (nme.isEmpty()) return;
        const QString dir = CUtls::GtFldrPth(pth);
        const QString ext = CUtls::GtFlExt(pth);
        const QString nw = dir + nme + (ext.isEmpty() ? QString() : QLatin1Char('.') + ext);
        if (!IsInDir(nw, dir)) return;
        if (!QFileInfo::exists(pth)) return;
        // The body file goes only once its copy is in place, and never over another file.
        const QString trgt = CpyToUnq(pth, dir, CUtls::GtFlNme(nw));
        if (trgt.isEmpty()) return;
        // The source is removed only after its copy exists, and the record then names the copy.
        QFile::remove(pth);
        rec.StFld(CQueueRec::kFlPth, trgt);
    });
}
