#pragma once
// The strip across the top of the preview (dialog 178): the row on display, the empty state
// (no record shown), the check state, the keyword box and the grid image that hides and shows
// the grid pane. Its other controls (name, view-mode menu, record images) come later.
#include <QStringList>
#include <QWidget>

class CTLPreviewView;
class QComboBox;
class QLabel;

// One of the bar's pictures: it draws its bitmap and, while it has the hand cursor, answers a
// left click.
class CHdrImg : public QWidget {
    Q_OBJECT
public:
    CHdrImg(int id, QWidget* parent);
    void LdBmp(int res);
    int GtBmp() const { return m_nRes; }
    // The hand cursor, and with it the click; a greyed picture has neither.
    void StActv(bool on);
    bool IsActv() const { return m_bActv; }

signals:
    void clckd();

protected:
    void paintEvent(QPaintEvent* ev) override;
    void mousePressEvent(QMouseEvent* ev) override;

private:
    int m_nRes = 0;
    bool m_bActv = false;
};

class CPrevwHdrBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHght = 36;

    explicit CPrevwHdrBar(CTLPreviewView& vw);

    // The row shown and its keywords in the box. 3: the chosen keyword has no hits here (the
    // preview shows the page that says so); 4: the bar has shown the keyword's page itself;
    // 1: the preview shows the row's page.
    int StCurRecInfo(int row, const QStringList& flds);
    // The keyword of a box item ("java (3)" -> "java") and its hit count (0 when missing).
    static QString KwdOf(const QString& itm);
    static int HtsOf(const QString& itm);
    // The box's items for a row: "All Keywords", then the keywords as found, cleaned.
    static QStringList KwdItms(const QStringList& fnd);
    // The user's choice in the keyword box.
    void OnSelChgCmbKwd(int idx);
    // The box's selection, kept with the result set when the user leaves it; false when empty.
    bool GtKwdLstSel(int& sel) const;
    QComboBox* GtKwdCmb() const { return m_pKwdCmb; }
    QLabel* GtKwdLbl() const { return m_pKwdLbl; }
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
    // The comments window's text, when changed, becomes its record's comments (the window keeps
    // the record and the text it was filled with).
    void SvCmtsInfo();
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

    // The grid image's press (command 9): from the main window's Hide Grid command it acts in
    // the empty state too and leaves the image alone; a click on the image does neither.
    void TglGrdFrmHdr(bool frmMnu);
    // Hides the grid pane when it shows, shows it again when hidden; GRID_HIDDEN follows.
    void TglGrdPne(int updImg);
    // The picture the grid image shows (250 shown, 259 hidden, 318 greyed in the empty state).
    int GtGrdImg() const { return m_nGrdImg; }
    CHdrImg* GtGrdImgCtl() const { return m_pGrdImg; }

    static constexpr int kGrdShwn = 250;
    static constexpr int kGrdHddn = 259;
    static constexpr int kGrdGry = 318;
    static constexpr int kIcnHdGrd = 364;
    static constexpr int kIcnShGrd = 365;
    static constexpr int kCmdHdGrd = 32902;

protected:
    void paintEvent(QPaintEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    void StGrdImg(int res);
    void StGrdTip();

    CTLPreviewView& m_vw;
    CHdrImg* m_pGrdImg = nullptr;
    QLabel* m_pKwdLbl = nullptr;
    QComboBox* m_pKwdCmb = nullptr;
    int m_nGrdImg = kGrdGry;
    int m_nRw = 0;
    int m_nChk = 0;
    bool m_bEmpt = true;
    QString m_Kwd;
};
