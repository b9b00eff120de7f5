#pragma once
// The owner-drawn icon list box of the Add/Remove Destination Options page: items of an icon
// and a text, 32 pixels high, each carrying the caller's id; the selected item is outlined
// and filled with its own background. Colours are COLORREF values (0x00BBGGRR).
#include <QIcon>
#include <QListWidget>
#include <QStyledItemDelegate>

#include <memory>
#include <vector>

struct CIcnLstRec {
    static constexpr int kMxTxt = 255;
    QString text;
    QIcon icn;
};

class CIcnLstBx;

class CIcnLstDlgt : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CIcnLstDlgt(CIcnLstBx* lst);
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override;

private:
    CIcnLstBx* m_pLst;
};

class CIcnLstBx : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kItmW = 100;
    static constexpr int kItmH = 32;
    static constexpr int kRecRole = Qt::UserRole + 1;

    explicit CIcnLstBx(QWidget* parent = nullptr);
    ~CIcnLstBx() override;

    // Appends an item; its index, -1 when its record cannot be made.
    int AdItm(const QString& text, const QIcon& icn);
    void AdItmId(quint32 id);
    // The id at an index; 0 outside the ids.
    quint32 GtItmId(int idx) const;
    // Deletes the item with its record and id; the index, -1 for -1 or an index outside.
    int DelItm(int idx);
    // Frees every record and id; the list's items stay, drawing nothing, until the caller
    // removes them.
    void DelAllItms();
    void StSelBkClr(quint32 clr);
    void StCurSel(int idx);
    int GtCurSel() const { return m_nSel; }
    // Repaints the items whose selection changed since the last call.
    void RdrwSel();

    const CIcnLstRec* RecAt(int idx) const;
    int RecCnt() const { return int(m_recs.size()); }
    int IdCnt() const { return int(m_ids.size()); }

    quint32 m_clrSelBk = 0xFF0000;
    quint32 m_clrBk = 0xFFFFFF;
    quint32 m_clrSelTxt = 0xFFFFFF;
    int m_nEdgFlg = 1;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::vector<std::unique_ptr<CIcnLstRec>> m_recs;
    std::vector<quint32> m_ids;
    int m_nSel = -1;
    // Each list remembers its own previous selection, so two lists of a page do not repaint
    // each other's items.
    int m_nPrvSel = -1;
    bool m_bPrvSt = false;
};
