#pragma once
// The value that passes between the grid, its data sources and its cell types: a set of
// optional properties, each present only while its bit is set. A cell is never bound to a
// position; layering works by adding property sets (AddInfo*), replacing by CpyInfo*.
#include "platform/ColorRef.h"

#include <QByteArray>
#include <QFont>
#include <QPen>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <optional>

class CGrdCell;

// A format object: a cell carrying one is formatted by it when it is read as shown.
class CGrdCellFmt {
public:
    virtual ~CGrdCellFmt() = default;
    virtual void Fmt(CGrdCell& cell) const = 0;
};

class CGrdCell {
public:
    // Property bits.
    static constexpr std::uint32_t kTxt = 0x1;
    static constexpr std::uint32_t kTxt2 = 0x2;
    static constexpr std::uint32_t kLbl = 0x4;
    static constexpr std::uint32_t kDtaTyp = 0x8;
    static constexpr std::uint32_t kSpare = 0x10;
    static constexpr std::uint32_t kTyp = 0x20;
    static constexpr std::uint32_t kTypPrm = 0x40;
    static constexpr std::uint32_t kTxtClr = 0x80;
    static constexpr std::uint32_t kBkClr = 0x100;
    static constexpr std::uint32_t kHlTxtClr = 0x200;
    static constexpr std::uint32_t kHlBkClr = 0x400;
    static constexpr std::uint32_t kBrdr = 0x800;
    static constexpr std::uint32_t kBrdrPn = 0x1000;
    static constexpr std::uint32_t kFnt = 0x2000;
    static constexpr std::uint32_t kBmp = 0x4000;
    static constexpr std::uint32_t kAlgn = 0x8000;
    static constexpr std::uint32_t kDta = 0x10000;
    static constexpr std::uint32_t kJn = 0x20000;
    static constexpr std::uint32_t kFmt = 0x200000;
    static constexpr std::uint32_t kStyl = 0x800000;
    static constexpr std::uint32_t kRdOnly = 0x1000000;
    static constexpr std::uint32_t kDcmls = 0x2000000;

    // Data types.
    static constexpr int kDtaTxt = 1;
    static constexpr int kDtaNum = 2;
    static constexpr int kDtaBool = 3;

    CGrdCell() { ClrAll(); }
    virtual ~CGrdCell() = default;
    CGrdCell(const CGrdCell&) = default;
    CGrdCell& operator=(const CGrdCell&) = default;

    void ClrAll();

    // Replace the other cell's property set with this one's.
    void CpyInfoTo(CGrdCell& other) const { Cpy(*this, other, m_prp, true); }
    void CpyInfoFrm(const CGrdCell& other) { Cpy(other, *this, other.m_prp, true); }
    // Add this cell's set properties to the other cell; its other properties stay.
    void AddInfoTo(CGrdCell& other) const { Cpy(*this, other, m_prp, false); }
    void AddInfoFrm(const CGrdCell& other) { Cpy(other, *this, other.m_prp, false); }

    std::uint32_t GtPrpFlgs() const { return m_prp; }
    bool IsPrpSt(std::uint32_t bits) const { return (m_prp & bits) != 0; }
    void StPrpFlgs(std::uint32_t bits) { m_prp = bits; }

    void StTxt(const QString& txt);
    // A null text when none is set.
    QString GtTxt() const { return IsPrpSt(kTxt) ? m_txt : QString(); }
    int GtTxtLen() const { return IsPrpSt(kTxt) ? int(m_txt.size()) : 0; }
    void StTxt2(const QString& txt) { m_txt2 = txt; m_prp |= kTxt2; }

    void StLbl(const QString& lbl) { m_lbl = lbl; m_prp |= kLbl; }
    int GtLbl(QString& out) const;
    const QString* GtLbl() const { return IsPrpSt(kLbl) ? &m_lbl : nullptr; }

    void StBool(bool on);
    int GtBool() const;
    // Locale-free: "%lf", or with decimals set "%1.<decimals>lf".
    void StNum(double value);
    double GtNum() const;
    void StDtaTyp(int typ) { m_dtaTyp = typ; m_prp |= kDtaTyp; }
    int GtDtaTyp() const { return IsPrpSt(kDtaTyp) ? m_dtaTyp : kDtaTxt; }
    void StDcmls(int dcmls) { m_dcmls = std::uint16_t(dcmls); m_prp |= kDcmls; }
    int GtDcmls() const { return IsPrpSt(kDcmls) ? m_dcmls : -1; }

    void StTxtClr(ColorRef::Value c) { m_txtClr = c; m_prp |= kTxtClr; }
    ColorRef::Value GtTxtClr() const;
    void StBkClr(ColorRef::Value c) { m_bkClr = c; m_prp |= kBkClr; }
    ColorRef::Value GtBkClr() const;
    void StHlTxtClr(ColorRef::Value c) { m_hlTxtClr = c; m_prp |= kHlTxtClr; }
    ColorRef::Value GtHlTxtClr() const;
    void StHlBkClr(ColorRef::Value c) { m_hlBkClr = c; m_prp |= kHlBkClr; }
    ColorRef::Value GtHlBkClr() const;

    void StBrdr(std::uint16_t brdr) { m_brdr = brdr; m_prp |= kBrdr; }
    std::uint16_t GtBrdr() const { return IsPrpSt(kBrdr) ? m_brdr : 0; }
    void StBrdrPn(const QPen& pn) { m_pen = pn; m_prp |= kBrdrPn; }
    // None when unset: the sheet's grid pen is used.
    const QPen* GtBrdrPn() const { return IsPrpSt(kBrdrPn) && m_pen ? &*m_pen : nullptr; }
    void StFnt(const QFont& fnt) { m_fnt = fnt; m_prp |= kFnt; }
    const QFont* GtFnt() const { return IsPrpSt(kFnt) && m_fnt ? &*m_fnt : nullptr; }
    // A null pixmap clears the property.
    void StBmp(const QPixmap* bmp);
    const QPixmap* GtBmp() const { return IsPrpSt(kBmp) && m_bmp ? &*m_bmp : nullptr; }
    void StAlgn(std::uint16_t algn) { m_algn = algn; m_prp |= kAlgn; }
    std::uint16_t GtAlgn() const { return IsPrpSt(kAlgn) ? m_algn : 0; }

    void StCellTyp(int id) { m_typ = id; m_prp |= kTyp; }
    int GtCellTyp() const { return IsPrpSt(kTyp) ? m_typ : 0; }
    void StCellTypPrm(int bits) { m_typPrm = bits; m_prp |= kTypPrm; }
    int GtCellTypPrm() const { return IsPrpSt(kTypPrm) ? m_typPrm : 0; }

    void StRdOnly(int on) { m_rdOnly = on; m_prp |= kRdOnly; }
    int GtRdOnly() const { return IsPrpSt(kRdOnly) ? m_rdOnly : 0; }

    void StDtaBlk(const QByteArray& dta) { m_dta = dta; m_prp |= kDta; }
    QByteArray GtDtaBlk() const { return IsPrpSt(kDta) ? m_dta : QByteArray(); }

    // Origin: offsets to the block's last column and row; others: negative offsets back.
    void StJnInfo(bool orgn, int colOff, int rwOff);
    int GtJnInfo(bool& orgn, int& colOff, int& rwOff) const;

    // Neither object is owned; both must outlive every cell that names them.
    void StFmtObj(const CGrdCellFmt* fmt) { m_fmt = fmt; m_prp |= kFmt; }
    const CGrdCellFmt* GtFmtObj() const { return IsPrpSt(kFmt) ? m_fmt : nullptr; }
    void StStylCell(const CGrdCell* styl) { m_styl = styl; m_prp |= kStyl; }
    const CGrdCell* GtStylCell() const { return IsPrpSt(kStyl) ? m_styl : nullptr; }

private:
    static void Cpy(const CGrdCell& from, CGrdCell& to, std::uint32_t bits, bool replace);

    std::uint32_t m_prp = 0;
    QString m_txt;
    QString m_txt2;
    QString m_lbl;
    int m_dtaTyp = kDtaTxt;
    int m_spare = -1;
    int m_typ = -1;
    int m_typPrm = -1;
    ColorRef::Value m_txtClr = 0;
    ColorRef::Value m_bkClr = 0;
    ColorRef::Value m_hlTxtClr = 0;
    ColorRef::Value m_hlBkClr = 0;
    std::uint16_t m_brdr = 0;
    std::uint16_t m_algn = 0;
    std::uint16_t m_dcmls = 0;
    std::optional<QPen> m_pen;
    std::optional<QFont> m_fnt;
    std::optional<QPixmap> m_bmp;
    QByteArray m_dta;
    bool m_jnOrgn = false;
    int m_jnColOff = -1;
    int m_jnRwOff = -1;
    int m_rdOnly = 0;
    const CGrdCellFmt* m_fmt = nullptr;
    const CGrdCell* m_styl = nullptr;
};
