#pragma once
// The strip across the top of the preview (dialog 178). For now it is a blank bar that keeps
// what the preview needs of it: the row on display, the empty state (no record shown) and the
// check state; its controls (name, keyword box, view-mode menu, record images) come later.
#include <QStringList>
#include <QWidget>

class CTLPreviewView;

class CPrevwHdrBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHght = 36;

    explicit CPrevwHdrBar(CTLPreviewView& vw);

    // The row shown: 1 (no keyword page of the bar's own; 3 and 4 come with its keyword box).
    int StCurRecInfo(int row, const QStringList& flds);
    void StVwMdUi(int md, int flTyp, int frc);
    // Record state (1) or empty state (0) for the page kind shown.
    void ShHdrBarCtrls(int rec, int knd);
    int IsEmpt() const { return m_bEmpt ? 1 : 0; }
    void EnblKwdCmb(int on);
    void ClrKwdCmb();
    // The chosen keyword of the "Show Sentences Containing :" box.
    QString GtKwd() const { return m_Kwd; }
    void StRjctNvrShwImg(int which, int actv);
    void StChkBx(int chk) { m_nChk = chk; }
    int GtChkBx() const { return m_nChk; }
    void SvCmtsInfo() {}
    void SvCmtsNUpdUi() {}
    int GtCmntsOpn() const { return 0; }
    // Kept only for a row of the current result set.
    void StCurRecIdx(int row);
    int GtCurRecIdx() const { return m_nRw; }
    // The row on display again after rows were removed: the last row when it lay past the end,
    // the "no resume" page without rows.
    void ShNxtResm();
    void UpdPrvNxtBtns() {}
    void HdPopUpBar() {}
    void RfrshLyt(int /*sz*/) {}

protected:
    void paintEvent(QPaintEvent* ev) override;

private:
    CTLPreviewView& m_vw;
    int m_nRw = 0;
    int m_nChk = 0;
    bool m_bEmpt = true;
    QString m_Kwd;
};
