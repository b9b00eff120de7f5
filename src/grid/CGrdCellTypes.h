#pragma once
// The cell types the grid registers itself (drop list, check box, pen) and the sort arrow
// of the result grid's headings.
#include "CGrdCellType.h"

#include <QPointer>
#include <QStringList>

#include "CGrdDropListBox.h"
#include <QStringList>



class CGrdChkBoxType : public CGrdCellType {
public:
    static constexpr int kEvtTgl = 53;
    static constexpr int kPrmSnkn = 0x100;
    static constexpr int kPrmRsd = 0x200;
    static constexpr int kPrmTck = 0x1000;
    CGrdChkBoxType();
    void Drw(QPainter& dc, const QRect& rct, int col, int row, const CGrdCell& cell, int sel, int cur) override;
    int OnLClk(int col, int row, int dn, const QRect& rct, const QPoint& pt) override;
    int OnDblClk(int col, int row, const QRect& rct, const QPoint& pt) override;
    int OnChr(int col, int row, unsigned& ch) override;
    // The box's side for a cell of that height; no box is drawn at 5 or less.
    static int BxSz(int hght) { return std::min(hght - 6, 12); }

private:
    int Tgl(int col, int row);
};

class CGrdDropListType : public CGrdCellType {
public:
    static constexpr int kEvtOpn = 100;
    static constexpr int kEvtChc = 101;
    static constexpr int kPrmCurOnly = 0x200;
    CGrdDropListType();
    ~CGrdDropListType() override;
    void Drw(QPainter& dc, const QRect& rct, int col, int row, const CGrdCell& cell, int sel, int cur) override;
    int AdjEdtRct(QRect& rct) override;
    int OnLClk(int col, int row, int dn, const QRect& rct, const QPoint& pt) override;
    int OnDblClk(int col, int row, const QRect& rct, const QPoint& pt) override;
    int OnKyDn(int col, int row, unsigned& key) override;
    int OnChr(int col, int row, unsigned& ch) override;
    int OnMsMv(int col, int row, const QPoint& pt, unsigned kyFlgs) override;
    void OnKllFcs(int col, int row, const CGrdCell& cell) override;

    // The items a label lists: the texts before each "\n".
    static QStringList Itms(const QString& lbl);
    CGrdDropListBox* GtLst() const { return m_lst.data(); }
    // The open list's cell; (-1, -1) none, (-2, -2) just closed by a focus loss.
    int m_opnCol = -1;
    int m_opnRw = -1;

private:
    void Opn(int col, int row);
    int BtnWdth() const;

    bool m_prssd = false;
    QRect m_btnRct;
    QPointer<CGrdDropListBox> m_lst;
};

class CGrdPenCellType : public CGrdCellType {
public:
    CGrdPenCellType() { m_typFlg = 0; }
    void Drw(QPainter& dc, const QRect& rct, int col, int row, const CGrdCell& cell, int sel, int cur) override;
};

class CGrdArrowCellType : public CGrdCellType {
public:
    static constexpr int kPrmUp = 0x10;
    void Drw(QPainter& dc, const QRect& rct, int col, int row, const CGrdCell& cell, int sel, int cur) override;
};
