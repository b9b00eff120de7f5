#pragma once
// Dialog units of a dialog template to pixels on the system font: a horizontal unit is a
// quarter of the font's average character width, a vertical one an eighth of its height, so
// a dialog laid out in template units keeps its proportions with any font size.
#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

class CDlgUnts {
public:
    // The application's font when none is given.
    explicit CDlgUnts(const QFont& fnt);
    CDlgUnts();

    QRect Rct(int x, int y, int w, int h) const;
    QSize Sz(int w, int h) const;
    // Places a child at its template rectangle.
    void Plc(QWidget& w, int x, int y, int cx, int cy) const;

    int BsX() const { return m_bsX; }
    int BsY() const { return m_bsY; }

private:
    int m_bsX = 0;
    int m_bsY = 0;
};
