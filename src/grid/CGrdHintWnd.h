#pragma once
// A small text window over the grid (the scroll bars' thumb hints): frameless, top-most
// and never activated, kept inside the grid.
#include "CGrdPrt.h"
#include "platform/ColorRef.h"

#include <QWidget>

class CGrdWnd;

class CGrdHintWnd : public QWidget, public CGrdPrt {
    Q_OBJECT
public:
    explicit CGrdHintWnd(CGrdWnd& grd);
    QWidget* Wdgt() override { return this; }
    void StTxt(const QString& txt, int rdrw);
    // 4 centred on x, 2 right edge at x, else left edge; 0x20 centred on y, 0x10 bottom at y.
    void StAlgn(int flgs) { m_algn = flgs; }
    // Places the window by (x, y) in the grid's coordinates, at least that wide.
    void MvHntWnd(int x, int y, int wdth);
    // The rectangle MvHntWnd gives, in the grid's coordinates.
    QRect PlcRct(int x, int y, int wdth) const;

protected:
    void paintEvent(QPaintEvent* ev) override;

private:
    CGrdWnd& m_grd;
    QString m_txt;
    int m_algn = 1;
    ColorRef::Value m_txtClr = ColorRef::rgb(0, 0, 0);
    ColorRef::Value m_bkClr = ColorRef::rgb(255, 255, 224);
};
