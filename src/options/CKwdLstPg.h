#pragma once
// What the three keyword pages (Job, Keyword Setup, Alternate Keywords) share: a list of named
// entries on the left with "A&dd" and "&Remove", the fields of the shown entry on the right,
// the entry written back into its record whenever another one is selected or added and when
// the page is saved. The page's record list is its working copy: OK and Apply write the list
// file and the run-long page values, Cancel writes nothing. The list's context menu offers
// Add (4700) and Remove (4701).
#include "COptPg.h"
#include "controls/CCmdUI.h"

#include <QHash>
#include <QPointer>
#include <QTextCharFormat>
#include <QTimer>

#include <functional>

class CEdtLstCtrl;
class CQvKeywordPage;
class CRchEdt;
class CSlyOptionsSheet;
class QAbstractButton;
class QCheckBox;
class QPushButton;

class CKwdLstPg : public COptPg, public ICmdUITrgt {
    Q_OBJECT
public:
    enum : int { kIdMnAdd = 4700, kIdMnRmv = 4701, kIdMnLst = 4709, kIdCrtTmr = 1000, kCrtTmrMs = 50 };
    static constexpr int kNmMx = 1299;    // characters of an entry's name
    static constexpr int kKwdMx = 6499;   // characters of a keyword text
    static constexpr const char* kNoNm = "Keyword";
    // The character format the keyword boxes keep: bold, italic, underline, face, size, colour.
    static constexpr quint32 kFmtMsk = 0x00000001 | 0x00000002 | 0x00000004 | 0x20000000 | 0x80000000 | 0x40000000;

    enum CnvDir : int { kToPg = 0, kToRec = 1 };
    // A keyword text between the record form (keywords joined by four 0xA3 bytes) and the
    // page form (one keyword a line). Both ends are trimmed of blanks and line breaks.
    static QString CnvKwdTxt(const QString& txt, int dir);
    // A record-form keyword text cut to kKwdMx characters; a separator the cut would split
    // goes whole.
    static QString CutKwdTxt(const QString& txt);
    // The box text after an entry was renamed in place to nme: a first line equal to the name
    // (case ignored) goes, then the name becomes the first line.
    static QString PtNmFrst(const QString& nme, const QString& txt);

    CKwdLstPg(int dlgId, const QString& ttl, QWidget* prnt);
    ~CKwdLstPg() override;

    // Nothing in the program sets them; the steps that use them run only once they are set.
    void StHstPg(CQvKeywordPage* hst);
    CQvKeywordPage* HstPg() const;
    void StOwnrSht(CSlyOptionsSheet* sht);
    CSlyOptionsSheet* OwnrSht() const;

    CEdtLstCtrl* Lst() const { return m_pLst; }
    QPushButton* AddBtn() const { return m_pAdd; }
    QPushButton* RmvBtn() const { return m_pRmv; }
    QCheckBox* SlAllBx() const { return m_pSlAll; }
    int ShwnIdx() const { return m_nShwn; }
    QWidget* Ctl(int id) const;

    void OnAdd();
    void OnRmv();
    void OnLstDblClk(int row);
    // A click on a row; onChk: it changed the row's check box.
    virtual void OnLstClk(int row, bool onChk);
    void OnSlAll();

    // OK and Apply: the shown entry, the list file and the run-long values; false (after a
    // box) when the file could not be written.
    bool OnApply() override;

    bool OnUpdCmdUI(CCmdUI& ui) override;

protected:
    struct CTxts {
        const char* addTtl;
        const char* addKnd;
        const char* edtTtl;
        const char* edtKnd;
        const char* rmvQ;   // the Remove question, "%1" the entry's name
        const char* flNm;   // the list file
        OptNmFl nmFl;       // what the list file cannot keep in a name
    };

    // Made once, in this order: the controls (binding the list, the buttons and the select-all
    // box with BndLst), then the page's values and its list.
    virtual void MkCtls() = 0;
    virtual void IntPg() = 0;
    virtual const CTxts& Txts() const = 0;

    // The record list.
    virtual int RecCnt() const = 0;
    virtual void AddRec() = 0;
    virtual void DelRec(int idx) = 0;
    virtual void StRecTckd(int /*idx*/, bool /*on*/) {}
    virtual bool SvRecs() = 0;
    // The page values into the run-long values.
    virtual void StrRunVals() = 0;

    // The fields.
    virtual void ShRec(int idx) = 0;
    virtual void SvCurRec() = 0;
    virtual void ClrFlds() = 0;
    virtual void EnblCtrls(bool on) = 0;
    // After a new row is shown, after the shown row is gone, after a row was renamed.
    virtual void AftAdd(const QString& /*nme*/) {}
    virtual void AftRmv() {}
    virtual void AftRnm(const QString& /*nme*/) {}
    // An in-place edit of a row ended.
    virtual void OnEdtDn();
    // The box the in-place rename and the caret timer act on; null for none.
    virtual QWidget* KwdEdt() const { return nullptr; }
    // The rich box whose context menu a right-button press shows while it has the focus.
    virtual CRchEdt* FcsdRchBx() const { return nullptr; }
    // Typing into these marks the page modified.
    virtual QList<QWidget*> ChrWdgts() const { return {}; }

    void OnInitDialog() final;
    void OnLstNtfy(unsigned msg, int id) override;
    void OnCmd(int id) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

    // The list (check boxes when chk), its buttons and the select-all box.
    void BndLst(CEdtLstCtrl* lst, bool chk, QPushButton* add, QPushButton* rmv, QCheckBox* slAll);
    // The first-time step: while the settings key is not 0 the list file is read, written back
    // and emptied, and the key set to 0.
    void FrstTm(const char* key, const std::function<int()>& ld, const std::function<bool()>& sv,
                const std::function<void()>& clr);
    // One row per record, the first shown; the controls enabled by whether there is one.
    void FllRws(const std::function<QString(int)>& nm, const std::function<bool(int)>& tckd);
    int AdRw(const QString& nme);
    // Saves the shown entry and shows the one of row.
    void SlRec(int row, bool onChk);
    void UpdSlAll();
    // The owner sheet's selection flags: refused (a box, the click's check undone) while the
    // other page's flag is set, else mine follows the click on a check box.
    bool TkSlFlg(int CSlyOptionsSheet::*othr, int CSlyOptionsSheet::*mine, int row, bool onChk, bool anyClk);
    void MkMdfd();
    // The entry's name as the list shows it, cut to kNmMx.
    QString RwNm(int row) const;
    bool IsChkdRw(int row) const;
    bool IsShwn() const;
    void StShwn(int idx) { m_nShwn = idx; }

    // The keyword boxes.
    void TkFmt(const CRchEdt& bx);
    void ApplyFmt(CRchEdt& bx) const;
    static QString EdtTxt(const QWidget* w);
    static void StEdtTxt(QWidget* w, const QString& txt);
    // The text with its trailing blanks removed, in record form and cut.
    static QString RecTxt(const QWidget* w);
    void ShLstMnu(const QPoint& at);

    // A check box and a transparent label that toggles it.
    QCheckBox* AdChk(int id, int x, int y, int lblId, const QString& txt, int lblW);
    QPushButton* AdBtn(int id, const QString& txt, int x, int y, int w, int h);
    void AdLn(int x, int y, int w);

private:
    void OnCrtTmr();
    void OnLblClk(int id) override;

    CEdtLstCtrl* m_pLst = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pRmv = nullptr;
    QCheckBox* m_pSlAll = nullptr;
    bool m_bChk = false;
    int m_nShwn = -1;
    QPointer<CQvKeywordPage> m_pHst;
    QPointer<CSlyOptionsSheet> m_pOwnr;
    QTextCharFormat m_fmt;
    QTimer m_tmrCrt;
    // The row a left-button press went to and its check state then.
    int m_nPrsRw = -1;
    bool m_bPrsChk = false;
    QHash<int, int> m_LblBx;  // label id -> the check box it toggles
};
