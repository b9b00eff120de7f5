#include "preview/snippet/CSnptBldr.h"

#include "core/plugins/CSearcherDll.h"
#include "platform/Win1252.h"
#include "preview/snippet/AscCls.h"
#include "preview/snippet/CSnptImgs.h"
#include "preview/snippet/SnptHghlt.h"
#include "preview/snippet/SnptMrkp.h"

#include <QByteArray>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace {

// Windows-1252 bytes with CR LF line breaks, as the splitter cuts paragraphs at CR LF CR LF:
// a lone LF becomes CR LF. Only the start of a text longer than a page holds is converted:
// enough for more than `cap` bytes (a character outside the code page may take two units),
// so that the page still finds it too long.
std::string ToBytes(const QString& txt, std::size_t cap)
{
    const qsizetype mx = qsizetype(std::min<std::size_t>(cap, std::size_t(1) << 40)) * 2 + 2;
    const QByteArray b = Win1252::fromUnicode(QStringView(txt).left(mx));
    std::string out;
    out.reserve(std::size_t(b.size()) + std::size_t(b.size()) / 16);
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (b[i] == '\n' && (i == 0 || b[i - 1] != '\r'))
            out.push_back('\r');
        out.push_back(b[i]);
    }
    return out;
}

CSnptFlds ToFlds(const CFrmDtaMap& frm)
{
    CSnptFlds flds;
    for (auto it = frm.cbegin(); it != frm.cend(); ++it)
        flds.emplace(it.key(), Win1252::fromUnicode(it.value()).toStdString());
    return flds;
}

QByteArray Qb(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

std::string_view LtrmBrks(std::string_view s)
{
    while (!s.empty() && (s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    return s;
}

}  // namespace

CSnptBldr::CSnptBldr(const CSearcherDll& srchr, CSnptLmts lmts) : m_srchr(srchr), m_lmts(lmts)
{
    std::string probe = "x";
    m_wrt.WrpSntInSpan(probe, 0);
    m_wrpSfx = probe.size() - probe.find('x') - 1;
}

CSnptBldr::~CSnptBldr() = default;

// ---- The business logic's calls ----------------------------------------------------------------

int CSnptBldr::StHtmlDoc(CPrvwDocPtr doc)
{
    m_pDoc = std::move(doc);
    return m_pDoc ? 1 : -1;
}

void CSnptBldr::StOutPth(const QString& pth)
{
    m_pth = pth;
}

int CSnptBldr::BldSnptVw(const CFrmDtaMap& frm, const QString& txt, const CKwdClrMap& clrs, int, int)
{
    return BldSnptVw(ToFlds(frm), ToBytes(txt, m_lmts.txt), clrs);
}

int CSnptBldr::BldTxtVw(const CFrmDtaMap& frm, const QString& txt, const CKwdClrMap& clrs, int, int)
{
    return BldTxtVw(ToFlds(frm), ToBytes(txt, m_lmts.txt), clrs);
}

int CSnptBldr::BldKwdSnpt(const QString& kwd)
{
    return BldKwdSnpt(Win1252::fromUnicode(kwd).toStdString());
}

// ---- Builds ----------------------------------------------------------------------------------

void CSnptBldr::NewRslt()
{
    m_rslt = std::make_unique<CSnptRslt>();
}

std::size_t CSnptBldr::FtLen(std::string_view txt, std::size_t cap)
{
    std::size_t esc = 0;
    std::size_t i = 0;
    for (; i < txt.size(); ++i) {
        const std::size_t w = std::max<std::size_t>(SnptMrkp::Entity(txt[i]).size(), 1);
        if (esc + w > cap)
            break;
        esc += w;
    }
    return i;
}

std::string CSnptBldr::CutNote()
{
    return "<BR><span class=\"TIPBOX\">"
           + SnptMrkp::EscHtml("This resume is too long to show here in full: the rest of its text is left out.")
           + "</span><BR>";
}

int CSnptBldr::BldSnptVw(CSnptFlds flds, std::string_view txt, const CKwdClrs& clrs)
{
    if (txt.empty())
        return -1;
    const std::size_t ft = FtLen(txt, m_lmts.txt);
    m_cut = ft < txt.size();
    txt = txt.substr(0, ft);
    m_txt = std::string(txt);
    for (const auto& [kwd, clr] : clrs)
        m_kwdClrs.insert(kwd, clr);
    NewRslt();
    m_doc.StKwds(clrs);
    if (clrs.empty()) {
        BldInfoHdr(flds, 0);
        return WrtTxtPg(SnptMrkp::EscHtml(txt));
    }

    m_txtBld = 0;
    m_doc.ClrLns();
    m_hst.Clr();
    BldInfoHdr(flds, 1);
    std::vector<std::string_view> paras;
    m_spltr.SpltParas(m_txt, paras);

    int n = 0;
    std::vector<int> offs;
    std::vector<int> pstns;
    std::size_t mrkp = 0;
    bool full = false;
    for (const std::string_view para : paras) {
        if (para.empty())
            continue;
        bool ended = false;
        const int frst = n;
        CSntRst rst(para);
        while (rst.HasAlnm()) {
            if (mrkp >= m_lmts.snts) {
                full = true;
                break;
            }
            const std::string_view snt = LtrmBrks(m_spltr.SpltNxtSnt(rst));
            if (rst.Empty())
                ended = true;
            if (snt.empty())
                continue;
            const std::string esc = SnptMrkp::EscHtml(snt, &offs);
            std::string wrp = esc;
            m_wrt.WrpSntInSpan(wrp, n);
            const int pre = int(wrp.size() - m_wrpSfx - esc.size());
            m_doc.AddSntLn(wrp, n);
            if (!rst.Empty())
                m_doc.StLstInPara(n, 0);
            // Keywords are searched in the bare sentence, never in its markup, and their
            // positions moved to where the sentence sits in the wrapped, escaped line.
            bool hit = false;
            for (const auto& [kwd, clr] : clrs) {
                if (FndKwdPstns(snt, kwd, pstns) != 1)
                    continue;
                for (int& p : pstns)
                    p = pre + offs[std::size_t(p)];
                m_doc.AddKwdHits(kwd, pstns, n);
                hit = true;
            }
            if (hit) {
                AddPara2Snpt(n, wrp, 1);
                mrkp += wrp.size();
                m_rslt->AddBlk(std::move(wrp), n, n, std::string(SnptHghlt::kAll), n);
            } else {
                mrkp += wrp.size();
            }
            ++n;
        }
        if (ended && n > frst)
            m_doc.StLstInPara(n - 1, 1);
        if (full)
            break;
    }
    m_cut = m_cut || full;
    m_mdlCut = m_cut;
    m_xpndr.InitLns(m_doc, *m_rslt);
    return WrtSnptPg();
}

int CSnptBldr::BldTxtVw(CSnptFlds flds, std::string_view txt, const CKwdClrs& clrs)
{
    if (txt.empty())
        return -1;
    const std::size_t ft = FtLen(txt, m_lmts.txt);
    m_cut = ft < txt.size();
    txt = txt.substr(0, ft);
    BldInfoHdr(flds, 0);
    std::vector<int> offs;
    std::string body = SnptMrkp::EscHtml(txt, &offs);
    if (!clrs.empty()) {
        // The combo's keyword build after this one finds its colours.
        for (const auto& [kwd, clr] : clrs)
            m_kwdClrs.insert(kwd, clr);
        m_doc.StKwds(clrs);
        m_txtBld = 1;
        m_mdlCut = m_cut;
        m_doc.ClrLns();
        m_doc.AddTxtLn(body);
        bool any = false;
        std::vector<int> pstns;
        for (const auto& [kwd, clr] : clrs) {
            if (FndKwdPstns(txt, kwd, pstns) != 1)
                continue;
            for (int& p : pstns)
                p = offs[std::size_t(p)];
            m_doc.AddKwdHits(kwd, pstns, 0);
            any = true;
        }
        if (any)
            AddPara2Snpt(0, body, 0);
    }
    return WrtTxtPg(std::move(body));
}

int CSnptBldr::BldKwdSnpt(const std::string& kwdIn)
{
    // The combo may spell a keyword of the build in another case: the build's spelling keys
    // the model.
    std::string kwd = kwdIn;
    for (const std::string& k : m_doc.GtKwdLst()) {
        if (k.size() == kwd.size()
            && std::equal(k.begin(), k.end(), kwd.begin(),
                          [](char a, char b) { return AscCls::ToLwr(a) == AscCls::ToLwr(b); })) {
            kwd = k;
            break;
        }
    }
    if (!m_kwdClrs.contains(kwd))
        m_kwdClrs.insert(kwd, 0);
    CKwdClrs one;
    one.insert(kwd, m_kwdClrs.value(kwd));

    NewRslt();
    m_hst.Clr();
    m_cut = m_mdlCut;
    std::string lst;
    int ln = 0;
    for (;;) {
        int fnd = 0;
        int kwdCnt = 0;
        int added = 0;
        m_doc.FndNxtKwdLn(kwd, ln, fnd, kwdCnt, added);
        if (fnd == 0 || ln < 0)
            break;
        std::string t(m_doc.GtLnTxt(ln));
        AddKwd2Snpt(ln, kwd, t, one);
        lst = t;
        m_rslt->AddBlk(std::move(t), ln, ln, kwd, ln);
        m_hst.AddHstry(ln);
        ++ln;
    }
    m_xpndr.InitLns(m_doc, *m_rslt);
    return m_txtBld == 0 ? WrtSnptPg() : WrtTxtPg(std::move(lst));
}

void CSnptBldr::AddPara2Snpt(int n, std::string& txt, int lnks)
{
    SnptHghlt::HghltLn(m_doc, m_wrt, n, txt, SnptHghlt::kAll, m_kwdClrs, [&](const std::string& kwd, int added) {
        if (!m_kwdClrs.contains(kwd))
            m_kwdClrs.insert(kwd, 0);
        m_doc.StAddedLen(kwd, added, n);
    });
    m_wrt.WrpSntInSpan(txt, n);
    if (lnks) {
        m_wrt.InsTck(txt, n);
        m_wrt.AddMoreArrws(txt, n, n);
    } else {
        m_wrt.AddBrks(txt);
    }
    m_hst.AddHstry(n);
}

void CSnptBldr::AddKwd2Snpt(int ln, const std::string& kwd, std::string& txt, const CKwdClrs& clrs)
{
    SnptHghlt::HghltLn(m_doc, m_wrt, ln, txt, kwd, clrs,
                       [&](const std::string& k, int added) { m_doc.StAddedLen(k, added, ln); });
    m_wrt.WrpSntInSpan(txt, ln);
    m_wrt.InsTck(txt, ln);
    m_wrt.AddMoreArrws(txt, ln, ln);
}

int CSnptBldr::BldInfoHdr(CSnptFlds& flds, int snpt)
{
    std::string& eml = flds[CSnptHtml::kEml];
    eml = ExtrctEml(eml);
    m_hdr = m_wrt.BldInfoTbl(flds, snpt);
    return 1;
}

std::string CSnptBldr::ExtrctEml(std::string_view eml)
{
    const std::size_t at = eml.find('@');
    if (at == std::string_view::npos)
        return std::string(eml);
    std::size_t b = at;
    while (b > 0 && AscCls::IsEmlChr(eml[b - 1]))
        --b;
    std::size_t e = at + 1;
    while (e < eml.size() && AscCls::IsEmlChr(eml[e]))
        ++e;
    return std::string(eml.substr(b, e - b));
}

int CSnptBldr::FndKwdPstns(std::string_view txt, const std::string& kwd, std::vector<int>& pstns) const
{
    pstns.clear();
    const int kLen = int(kwd.size());
    const int tLen = int(txt.size());
    if (kLen == 0 || tLen == 0)
        return -1;
    if (m_srchr.FndKwdInTxt(kwd.c_str(), &kLen, txt.data(), &tLen, 0) == -1)
        return -1;
    QvHitBlock blk{};
    blk.size = CSearcherDll::kBlkSz;
    m_srchr.GtMtchPos(&blk, 0);
    const int cnt = std::clamp(int(blk.count), 0, CSearcherDll::kMxPos);
    // A position outside the text would point the highlight at nothing.
    for (int i = 0; i < cnt; ++i)
        if (blk.positions[i] >= 0 && blk.positions[i] < tLen)
            pstns.push_back(blk.positions[i]);
    return pstns.empty() ? -1 : 1;
}

// ---- Pages -----------------------------------------------------------------------------------

int CSnptBldr::WrtSnptPg()
{
    std::string body = m_rslt ? m_rslt->GtHtml() : std::string();
    if (m_doc.GtLnCnt() <= 1)
        m_wrt.RmvArrws(body, 0);
    if (m_cut)
        body += CutNote();
    std::string pg = m_wrt.CmpsPrevwPg(m_hdr, body, CSnptHtml::kSnptTl);
    SnptMrkp::RplcAll(pg, "\r\n", "<BR>");
    SnptMrkp::RplcAll(pg, ">", "> \r\n");
    return WrtPg(pg);
}

int CSnptBldr::WrtTxtPg(std::string txt)
{
    SnptMrkp::RplcAll(txt, "\n", "<BR>");
    if (m_cut)
        txt += CutNote();
    return WrtPg(m_wrt.CmpsPrevwPg(m_hdr, txt, CSnptHtml::kTxtTl));
}

int CSnptBldr::WrtPg(const std::string& pg) const
{
    if (m_pth.isEmpty())
        return -1;
    // Written beside the page and renamed over it, so the preview never reads half a page and a
    // failed write leaves the old one. Unlike QSaveFile it does not wait for the disk: the page
    // is made again from the row whenever it is lost.
    QTemporaryFile f(m_pth + QStringLiteral(".XXXXXX"));
    if (!f.open())
        return -1;
    if (f.write(pg.data(), qint64(pg.size())) != qint64(pg.size()) || !f.flush())
        return -1;
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(f.fileName()).toStdString(), QFile::encodeName(m_pth).toStdString(), ec);
    if (ec)
        return -1;
    f.setAutoRemove(false);
    // The page's images live beside it; a missing one is put back, a failure only costs
    // the pictures.
    CSnptImgs::WrtMssng(QFileInfo(m_pth).absolutePath());
    return 1;
}

// ---- Links and the live page -------------------------------------------------------------------

int CSnptBldr::Expnd(int n, int more)
{
    if (n < 0 || !m_rslt)
        return -1;
    m_rslt->StMoreKnd(more);
    if (m_xpndr.ExpndLn(m_doc, *m_rslt, m_hst, n) != 1)
        return -1;
    UpdDomAftrExpnd(n);
    return 1;
}

int CSnptBldr::ShMoreSnt(int n)
{
    return Expnd(n, 1);
}

int CSnptBldr::ShMorePara(int n)
{
    return Expnd(n, 0);
}

int CSnptBldr::ShLessSnt(int n)
{
    if (n < 0 || !m_rslt)
        return -1;
    if (m_xpndr.CllpsLn(m_doc, *m_rslt, m_hst, n) != 1)
        return -1;
    std::vector<int> rfrsh;
    m_hst.GtRfrshLns(rfrsh);
    UpdDomAftrCllps(n, rfrsh);
    return 1;
}

void CSnptBldr::ClrTknIn(int n, int frst, int lst)
{
    if (!m_pDoc)
        return;
    // Only a line that keyed a block of this build has an element of its own on the page
    // (hidden lines have none), so the others need no call.
    for (int g = frst; g < n; ++g)
        if (m_hst.HasHstry(g))
            m_pDoc->ClrElmt(Qb(CSnptHtml::FrmtBlkId(g)));
    for (int g = lst; g > n; --g)
        if (m_hst.HasHstry(g))
            m_pDoc->ClrElmt(Qb(CSnptHtml::FrmtBlkId(g)));
}

void CSnptBldr::UpdDomAftrExpnd(int n)
{
    if (n < 0 || !m_rslt || !m_rslt->IsBlkKey(n))
        return;
    const int f = m_rslt->GtBlkFrst(n);
    const int l = m_rslt->GtBlkLast(n);
    const auto [df, dl] = m_rslt->GtBlkDrwn(n);
    ClrTknIn(n, f, l);

    // The sentences this step revealed are tinted until the next click in the page, which
    // reads their ids from the hidden input.
    std::string html = m_rslt->GtBlkHtml(n);
    // Where each sentence first stands in the block, read in one pass; the tints go in from
    // the last to the first so that each position still holds.
    std::unordered_map<int, std::size_t> at;
    for (const auto& [d, pos] : SnptMrkp::IdNums(html, CSnptHtml::kSntIdPfx))
        at.emplace(d, pos);
    std::string ids;
    std::vector<std::pair<std::size_t, int>> tnts;
    const auto tint = [&](int d) {
        const auto it = at.find(d);
        if (it == at.end())
            return;
        tnts.emplace_back(it->second, d);
        if (!ids.empty())
            ids += '/';
        ids += CSnptHtml::FrmtSntId(d);
    };
    for (int d = f; d < df; ++d)
        tint(d);
    for (int d = l; d > dl; --d)
        tint(d);
    std::sort(tnts.begin(), tnts.end(), std::greater<>());
    for (const auto& [pos, d] : tnts)
        m_wrt.StLnClr(html, CSnptHtml::FrmtSntId(d), pos);
    m_rslt->StBlkDrwnFrst(n, f);
    m_rslt->StBlkDrwnLast(n, l);
    if (!m_pDoc)
        return;
    m_pDoc->StElmtAttr("FirstLine", "value", Qb(ids));
    m_pDoc->StElmtInnrHtml(Qb(CSnptHtml::FrmtBlkId(n)), Qb(LtrmBrks(html)));
}

void CSnptBldr::UpdDomAftrCllps(int n, const std::vector<int>& rfrsh)
{
    if (n < 0 || !m_rslt || !m_rslt->IsBlkKey(n))
        return;
    const int f = m_rslt->GtBlkFrst(n);
    const int l = m_rslt->GtBlkLast(n);
    ClrTknIn(n, f, l);
    const std::string html = m_rslt->GtBlkHtml(n);
    if (m_pDoc)
        m_pDoc->StElmtInnrHtml(Qb(CSnptHtml::FrmtBlkId(n)), Qb(LtrmBrks(html)));
    m_rslt->StBlkDrwnFrst(n, f);
    m_rslt->StBlkDrwnLast(n, l);
    // The block ids the block holds, read once for the whole list.
    std::unordered_set<int> inN;
    if (!rfrsh.empty())
        SnptMrkp::AddIdNums(html, CSnptHtml::kBlkIdPfx, inN);
    for (const int k : rfrsh) {
        if ((f <= k && k <= l) || inN.contains(k))
            continue;
        std::string hk = m_rslt->GtBlkHtml(k);
        SnptMrkp::RplcAll(hk, "\r\n", "<BR>");
        if (m_pDoc)
            m_pDoc->StElmtInnrHtmlIfEmpt(Qb(CSnptHtml::FrmtBlkId(k)), Qb(hk));
        m_hst.RmvRfrshLn(k);
    }
}
