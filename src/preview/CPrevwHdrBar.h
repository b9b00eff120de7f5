#pragma once
// The strip across the top of the preview (dialog 178): who the shown candidate is, the keyword
// box, the view-mode choice and the pictures of the actions on the shown record. Controls that
// do not fit are hidden and a chevron opens the pop-up bar, which shows exactly those.
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class CTLPreviewView;
class CPrevwPopUpBar;
class CPrvwMnWnd;
class CLblStatic;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;

// One of the bars' pictures: it draws its bitmap and, while it has the hand cursor, answers a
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

// The controls both bars hold, in the order of the hidden flags.
namespace HdrCtl {
enum : int {
    kNme,
    kExp,
    kKwdLbl,
    kKwdCmb,
    kVwLbl,
    kOrg,
    kCmts,
    kRjct,
    kNvr,
    kTrn,
    kPrv,
    kNxt,
    kChk,
    kGrd,
    kVwImg,
    kDrp,
    kCnt
};
// Control ids of the dialogs, by the index above.
inline constexpr std::array<int, kCnt> kIds{1004, 1005, 1013, 1006, 1040, 1033, 1029, 1030,
                                             1031, 1032, 1034, 1035, 1114, 9,    1042, 1041};
// Where each control sits in a wide header bar (pixels).
const std::array<QRect, kCnt>& Geo();
}  // namespace HdrCtl
using CHdrFlgs = std::array<bool, HdrCtl::kCnt>;

// The controls of one bar, made for a parent; the header bar and the pop-up bar each own a set.
struct CHdrCtls {
    explicit CHdrCtls(QWidget* bar);
    QWidget* At(int i) const { return w[size_t(i)]; }
    CHdrImg* Img(int i) const { return qobject_cast<CHdrImg*>(At(i)); }

    std::array<QWidget*, HdrCtl::kCnt> w{};
    CLblStatic* nme = nullptr;
    CLblStatic* exp = nullptr;
    CLblStatic* kwdLbl = nullptr;
    QComboBox* kwdCmb = nullptr;
    CLblStatic* vwLbl = nullptr;
    QCheckBox* chk = nullptr;
};

class CPrevwHdrBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHght = 36;
    // A control this close to the bar's right edge, or past it, does not fit.
    static constexpr int kEdgMrgn = 10;
    static constexpr int kChvrnId = 12345;
    static constexpr int kInitW = 673;
    // The message that toggles the grid pane without touching the image.
    static constexpr unsigned kMsgTglGrd = 0xBD7;

    explicit CPrevwHdrBar(CTLPreviewView& vw);
    ~CPrevwHdrBar() override;

    // The row shown and its keywords in the box. 3: the chosen keyword has no hits here (the
    // preview shows the page that says so); 4: the bar has shown the keyword's page itself;
    // 1: the preview shows the row's page; 0 no preview.
    int StCurRecInfo(int row, const QStringList& flds);
    // The keyword of a box item ("java (3)" -> "java") and its hit count (0 when missing).
    static QString KwdOf(const QString& itm);
    static int HtsOf(const QString& itm);
    // The box's items for a row: "All Keywords", then the keywords as found, cleaned.
    static QStringList KwdItms(const QStringList& fnd);
    // The user's choice in the keyword box (the caller closes the pop-up bar where it must).
    void OnSelChgCmbKwd(int idx);
    // With a keyword chosen its page is shown: 1; "All Keywords" or nothing chosen: 4.
    int ShRsmBsdOnSentSel();
    // The box's selection, kept with the result set when the user leaves it; false when empty.
    bool GtKwdLstSel(int& sel) const;
    QComboBox* GtKwdCmb() const { return m_c.kwdCmb; }
    QLabel* GtKwdLbl() const;
    void StKwdCmbSel(int idx);

    // ---- View mode -----------------------------------------------------------------------
    void StVwMdUi(int md, int flTyp, int frc);
    // The view-mode menu as it opens now (the modes that do not apply left out); the caller
    // owns it.
    std::unique_ptr<QMenu> BldVwMdMnu();
    // Opens the view-mode menu at the cursor.
    void StVwResDrpDwn();
    // One of the view-mode commands 32890, 32891, 32886, 32887.
    void OnVwMd(int cmd);
    // The picture of the Original View image and the icon of its command for a file kind.
    struct COrgPic {
        int img;
        int icn;
    };
    static COrgPic OrgPicOf(int flTyp, bool frfx);
    // The same with the desktop's browser asked where it matters.
    static COrgPic OrgPicFor(int flTyp);
    static QString VwMdNme(int md);
    static int VwMdImg(int md);

    // ---- Record and empty states -----------------------------------------------------------
    void ShHdrBarCtrls(int rec, int knd);
    int IsEmpt() const { return m_bEmpt ? 1 : 0; }
    void EnblKwdCmb(int on);
    void ClrKwdCmb();
    // The chosen keyword of the "Show Sentences Containing :" box.
    QString GtKwd() const { return m_Kwd; }
    void StRjctNvrShwImg(int which, int actv);
    void StChkBx(int chk);
    int GtChkBx() const;
    // The comments window's text, when changed, becomes its record's comments (the window keeps
    // the record and the text it was filled with).
    void SvCmtsInfo();
    void SvCmtsNUpdUi();
    int GtCmntsOpn() const { return m_bCmntsOpn ? 1 : 0; }
    // Kept only for a row of the current result set.
    void StCurRecIdx(int row);
    int GtCurRecIdx() const { return m_nRw; }
    // The row on display again after rows were removed: the last row when it lay past the end,
    // the "no resume" page without rows.
    void ShNxtResm();
    void UpdPrvNxtBtns();
    // Greyed previous and next pictures for a row of a set; the pictures of both.
    static std::pair<int, int> PrvNxtImgs(int row, int cnt);

    // ---- Record actions (row: the header's row, or the pop-up bar's) ----------------------
    // Reject, Never Show, the check box and the keyword box leave the pop-up bar to their
    // callers: the header closes it first, the pop-up bar itself mostly stays open.
    void ShCmnts4Rec();
    // 0 when ignored (no record, or the record has that status already), else 1.
    int OnRjct(int row);
    int OnNvrShw(int row);
    void OnTrn(int row);
    void OnOrgVw(int row);
    void MvNxt(int row);
    void MvPrv(int row);
    void OnChkSelResm(int chk);

    // ---- Pop-up bar ----------------------------------------------------------------------
    void HdPopUpBar();
    void OnTglPopUpBar();
    CPrevwPopUpBar* GtPopUpBar() const { return m_pPopUp.get(); }
    QToolButton* GtChvrn() const { return m_pChvrn; }

    // ---- Layout --------------------------------------------------------------------------
    void RfrshLyt(int sz);
    // Moves the group from the keyword label rightwards by the bar's width: left when narrow,
    // back when wide or the grid is hidden.
    void ChkNMvCntrls();
    // The controls the layout hid for lack of room.
    const CHdrFlgs& GtHddn() const { return m_Hddn; }
    bool IsShftd() const { return m_bShftd; }
    const CHdrCtls& Ctls() const { return m_c; }
    // The tip of a control: its title and text; empty title for a control without one.
    static std::pair<QString, QString> TipOf(int id, bool grdHddn);

    // ---- Grid pane -----------------------------------------------------------------------
    // The grid image's press (command 9): from the main window's Hide Grid command it acts in
    // the empty state too and leaves the image alone; a click on the image does neither.
    void TglGrdFrmHdr(bool frmMnu);
    // Hides the grid pane when it shows, shows it again when hidden; GRID_HIDDEN follows.
    void TglGrdPne(int updImg);
    // The picture the grid image shows (250 shown, 259 hidden, 318 greyed in the empty state).
    int GtGrdImg() const { return m_c.Img(HdrCtl::kGrd)->GtBmp(); }
    CHdrImg* GtGrdImgCtl() const { return m_c.Img(HdrCtl::kGrd); }
    CHdrImg* GtImg(int i) const { return m_c.Img(i); }

    static constexpr int kGrdShwn = 250;
    static constexpr int kGrdHddn = 259;
    static constexpr int kGrdGry = 318;
    static constexpr int kIcnHdGrd = 364;
    static constexpr int kIcnShGrd = 365;
    static constexpr int kCmdHdGrd = 32902;
    static constexpr int kCmdOrgVw = 32887;
    static constexpr int kCmtsImg = 242;
    static constexpr int kCmtsOpnImg = 251;

    // The name and experience texts the pop-up bar copies.
    QString GtNme() const { return m_Nme; }
    CPrvwMnWnd* GtMnWnd() const;
    QString GtExp() const { return m_Exp; }
    static QString ExpTxt(int yrs);

protected:
    bool event(QEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    void OnSize(const QSize& old);
    void Ovrflw();
    void MvGrp(int dx);
    void StGrdImg(int res);
    void StImg(int i, int res, bool actv);
    // Fits the name and experience labels into the room left of the group; never moves it.
    void AtSzCtrls();
    // That room: from the name label to the group's leftmost shown control, less the gap.
    int LblRm() const;
    // What a narrow bar's shift leaves the labels, the same for every row, left of the
    // control they may reach: the keyword label while keywords are active (whichever rows
    // have hits), else the view-mode label.
    int LblRsrv() const;
    const QWidget* LblLmt() const;
    void MrkVstd(int row);
    void PstGrdFcs();
    void ApplyVwMd(int md, bool orgToo);
    bool KwdCmbShwn() const { return m_bKwdShw && !m_Hddn[HdrCtl::kKwdCmb]; }

    CTLPreviewView& m_vw;
    CHdrCtls m_c;
    QToolButton* m_pChvrn = nullptr;
    std::unique_ptr<CPrevwPopUpBar> m_pPopUp;
    CHdrFlgs m_Hddn{};
    int m_nLstW = kInitW;
    bool m_bShftd = false;
    bool m_bShftdOnce = false;
    // Keywords are active and the row has hits: the keyword label and box belong on the bar.
    bool m_bKwdShw = false;
    int m_nShft = 0;
    bool m_bLytd = false;
    int m_nRw = 0;
    bool m_bEmpt = true;
    bool m_bCmntsOpn = false;
    QString m_Kwd;
    QString m_Nme;
    QString m_Exp;
};
