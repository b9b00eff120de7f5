#pragma once
// A box of the grab bar ("From:" or "To:"): a rounded white box with a shaded rim, a red
// caption, the choice's image and text and a drop triangle; hot while the mouse is over it.
// A click opens its pop-up menu (the bar does that).
#include "CBoxMnu.h"

#include <QPixmap>
#include <QPolygon>
#include <QString>
#include <QWidget>

class CGrbBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCrnr = 16;  // corner ellipse of the box and of its region

    CGrbBox(int ctrlId, QObject* mnuOwnr, QWidget* parent);

    void StImg(const QPixmap& img);
    void StTxt(const QString& txt);
    void StCptn(const QString& cptn);
    void StTpTxt(const QString& tip) { m_sTp = tip; }
    QString GtTxt() const { return m_sTxt; }
    QString GtCptn() const { return m_sCptn; }
    QString GtTpTxt() const { return m_sTp; }
    const QPixmap& GtImg() const { return m_img; }

    void StExpnd(int on);
    int IsExpnd() const { return m_nExpnd; }
    // Hot state from a point in the box's coordinates; true when it changed.
    bool UpdHot(const QPoint& pt);
    void ClrHot();
    int IsHot() const { return m_nBoxHot; }
    int IsArrwHot() const { return m_nArrwHot; }

    // Triangle and region from the current size.
    void Lyt();
    const QPolygon& GtTrngl() const { return m_trngl; }
    CBoxMnu& Mnu() { return m_mnu; }

protected:
    void paintEvent(QPaintEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    QPixmap m_img;
    QString m_sTxt;
    QString m_sCptn;
    QString m_sTp;
    int m_nArrwHot = 0;
    int m_nPrvArrwHot = 0;
    int m_nBoxHot = 0;
    int m_nPrvBoxHot = 0;
    QPolygon m_trngl;
    int m_nExpnd = 0;
    CBoxMnu m_mnu;
};
