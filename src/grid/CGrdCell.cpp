/*
 * Implements the cell's property set, where each value counts only while its bit in m_prp is set.
 * ClrAll empties the bits, Cpy moves the chosen properties from one cell to another, and the typed
 * setters (StTxt, StBool, StNum) store the text and mark both text and data type as set. Getters
 * fall back to a default when their bit is clear: system colours, zero or null. GtLbl and GtJnInfo
 * instead return 1 and leave their outputs alone, or return 0 after filling them.
 */
#include "CGrdCell.h"

#include "GrdNum.h"

// Fields not reset here keep their old values, but each getter in the header checks its bit first,
// so none of them is read while m_prp is 0.
void CGrdCell::ClrAll()
{
    m_prp = 0;
    m_txt.clear();
    m_lbl.clear();
    m_spare = -1;
    m_typ = -1;
    m_typPrm = -1;
    m_jnColOff = -1;
    m_jnRwOff = -1;
    m_dta.clear();
}

void CGrdCell::Cpy(const CGrdCell& from, CGrdCell& to, std::uint32_t bits, bool replace)
{
    // Copying a cell onto itself is a no-op; otherwise only fields whose bit is in bits are
    // touched.
    if (&from == &to) return;
    // With target bits kTxt|kTxtClr (0x81) and bits kLbl (0x4), replace leaves 0x4 and merge
    // leaves 0x85. Under replace the old text and colour stay in memory but read as unset.
    to.m_prp = replace ? bits : (to.m_prp | bits);
    if (bits & kTxt) to.m_txt = from.m_txt;
    if (bits & kTxt2) to.m_txt2 = from.m_txt2;
    if (bits & kLbl) to.m_lbl = from.m_lbl;
    if (bits & kDtaTyp) to.m_dtaTyp = from.m_dtaTyp;
    if (bits & kSpare) to.m_spare = from.m_spare;
    if (bits & kTyp) to.m_typ = from.m_typ;
    if (bits & kTypPrm) to.m_typPrm = from.m_typPrm;
    if (bits & kTxtClr) to.m_txtClr = from.m_txtClr;
    if (bits & kBkClr) to.m_bkClr = from.m_bkClr;
    if (bits & kHlTxtClr) to.m_hlTxtClr = from.m_hlTxtClr;
    if (bits & kHlBkClr) to.m_hlBkClr = from.m_hlBkClr;
    if (bits & kBrdr) to.m_brdr = from.m_brdr;
    if (bits & kBrdrPn) to.m_pen = from.m_pen;
    if (bits & kFnt) to.m_fnt = from.m_fnt;
    if (bits & kBmp) to.m_bmp = from.m_bmp;
    if (bits & kAlgn) to.m_algn = from.m_algn;
    // A fresh copy of the bytes: the two cells never share a block they might change.
    if (bits & kDta) {
        to.m_dta = from.m_dta;
        to.m_dta.detach();
    }
    if (bits & kJn) {
        to.m_jnOrgn = from.m_jnOrgn;
        to.m_jnColOff = from.m_jnColOff;
        to.m_jnRwOff = from.m_jnRwOff;
    }
    if (bits & kFmt) to.m_fmt = from.m_fmt;
    if (bits & kStyl) to.m_styl = from.m_styl;
    if (bits & kRdOnly) to.m_rdOnly = from.m_rdOnly;
    if (bits & kDcmls) to.m_dcmls = from.m_dcmls;
}

void CGrdCell::StTxt(const QString& txt)
{
    m_txt = txt;
    m_dtaTyp = kDtaTxt;
    m_prp |= kTxt | kDtaTyp;
}

int CGrdCell::GtLbl(QString& out) const
{
    if (!IsPrpSt(kLbl)) return 1;
    out = m_lbl;
    return 0;
}

void CGrdCell::StBool(bool on)
{
    m_txt = on ? QStringLiteral("1") : QStringLiteral("0");
    m_dtaTyp = kDtaBool;
    m_prp |= kTxt | kDtaTyp;
}

// The first character T or t gives 1, so "True" counts, and "0" gives 0; a cell with no text set
// also gives 0.
int CGrdCell::GtBool() const
{
    const QString txt = GtTxt();
    if (txt.isEmpty()) return 0;
    if (txt[0] == u'T' || txt[0] == u't') return 1;
    return GrdNum::RdInt(txt) != 0 ? 1 : 0;
}

// GtDcmls is -1 until StDcmls is called, so the decimal count must be set before StNum for it to
// shape the text.
void CGrdCell::StNum(double value)
{
    m_txt = GrdNum::FmtNum(value, GtDcmls());
    m_dtaTyp = kDtaNum;
    m_prp |= kTxt | kDtaTyp;
}

// A cell without text reads as 0.0.
double CGrdCell::GtNum() const { return IsPrpSt(kTxt) ? GrdNum::RdNum(m_txt) : 0.0; }

// Unset colours follow the platform's system colours, so an uncoloured cell matches the current
// theme.
ColorRef::Value CGrdCell::GtTxtClr() const
{
    return IsPrpSt(kTxtClr) ? m_txtClr : ColorRef::sys(ColorRef::Sys::WindowText);
}
ColorRef::Value CGrdCell::GtBkClr() const
{
    return IsPrpSt(kBkClr) ? m_bkClr : ColorRef::sys(ColorRef::Sys::Window);
}
ColorRef::Value CGrdCell::GtHlTxtClr() const
{
    return IsPrpSt(kHlTxtClr) ? m_hlTxtClr : ColorRef::sys(ColorRef::Sys::HighlightText);
}
ColorRef::Value CGrdCell::GtHlBkClr() const
{
    return IsPrpSt(kHlBkClr) ? m_hlBkClr : ColorRef::sys(ColorRef::Sys::Highlight);
}

void CGrdCell::StBmp(const QPixmap* bmp)
{
    // A null pointer and a null pixmap are treated alike: the stored pixmap and its bit are both
    // cleared.
    if (!bmp || bmp->isNull()) {
        m_bmp.reset();
        m_prp &= ~kBmp;
        return;
    }
    // The pixmap is held in the cell's own optional, so the caller's pointer need not outlive the
    // call.
    m_bmp = *bmp;
    m_prp |= kBmp;
}

// For a 3x2 block the origin gets orgn true with offsets (2, 1); its bottom-right cell gets false
// with (-2, -1).
void CGrdCell::StJnInfo(bool orgn, int colOff, int rwOff)
{
    m_jnOrgn = orgn;
    m_jnColOff = colOff;
    m_jnRwOff = rwOff;
    m_prp |= kJn;
}

int CGrdCell::GtJnInfo(bool& orgn, int& colOff, int& rwOff) const
{
    if (!IsPrpSt(kJn)) return 1;
    orgn = m_jnOrgn;
    colOff = m_jnColOff;
    rwOff = m_jnRwOff;
    return 0;
}
