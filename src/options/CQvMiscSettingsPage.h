#pragma once
// The Miscellaneous page (dialog 109): the program's general switches, copy or move when
// transferring to folders, and the two filters of every grab: the document kinds searched and
// the file dates accepted. The date filter is checked whenever its mode changes and before
// the page is left.
#include "COptPg.h"

#include <QDate>

#include <array>

class QAbstractButton;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

class CQvMiscSettingsPage : public COptPg {
    Q_OBJECT
public:
    enum : int {
        kIdNoSplsh = 1006,
        kIdShwRjct = 1004,
        kIdVldtn = 1007,
        kIdAutoSrc = 1012,
        kIdDntWrn = 1018,
        kIdCpy = 1008,
        kIdMv = 1009,
        kIdDoc = 1013,
        kIdRtf = 1014,
        kIdTxt = 1015,
        kIdHtm = 1016,
        kIdAll = 1107,
        kIdMnths = 1108,
        kIdDys = 1109,
        kIdBtwn = 1110,
        kIdMnthsEdt = 1091,
        kIdDysEdt = 1092,
        kIdFrm = 1095,
        kIdTo = 1096,
    };
    // The file-kind codes of the four boxes; the others (8 PDF, 128 grabbed text) are kept as
    // stored.
    static constexpr std::array<int, 4> kKnds{2, 4, 16, 32};
    static constexpr const char* kMnthsMsg = "Please enter Month Range between 1 and 12. ";
    static constexpr const char* kDysMsg = "Please enter Days Range between 1 and 31.";
    static constexpr const char* kDtMsg = "Please enter valid date range.";
    static constexpr const char* kKndMsg =
        "Atleast one check box has to be selected, by default the Doc file Option is selected.";
    static constexpr const char* kNoAutoSrcTip =
        "Following the window in front needs an X11 session; it is not available here.";

    explicit CQvMiscSettingsPage(QWidget* prnt = nullptr);
    ~CQvMiscSettingsPage() override;

    bool OnKillActive() override;
    bool OnApply() override;

    // 1 valid, 0 a number was wrong, 2 the dates were wrong (the page shows why and puts the
    // mode and a sound value back).
    int VldtDtFltr();
    // A click on a date mode's radio or label.
    void OnDtMd(int md);
    // A click on a file-kind box or its label.
    void ChkFlTyp();

    int GtDtMd() const;
    QDateEdit* Frm() const { return m_pFrm; }
    QDateEdit* To() const { return m_pTo; }

protected:
    void OnInitDialog() override;
    void OnLblClk(int id) override;

private:
    struct CSw {
        int box;
        int lbl;
        const char* txt;
    };
    void LdSttngs();
    // Checks the mode's radio alone and enables only its inputs.
    void SwMd(int md);
    QCheckBox* Box(int id) const;
    bool RngVld() const;
    // The months or days text: stored when it is a number from 1 to mx; otherwise, while its
    // mode is chosen, the message, mx in the edit (sw: its mode checked and focused) and false.
    bool ChkNmbr(QLineEdit& e, int mx, int ownMd, const char* msg, void (*st)(QString), bool sw);
    void StDtStmps();

    std::array<QRadioButton*, 4> m_Md{};
    QLineEdit* m_pMnths = nullptr;
    QLineEdit* m_pDys = nullptr;
    QDateEdit* m_pFrm = nullptr;
    QDateEdit* m_pTo = nullptr;
    // The hidden switches, carried through unchanged.
    int m_nShwErr = 0;
    int m_nSlyFrmt = 0;
    int m_nNtvFrmt = 0;
    int m_nGrdBfr = 0;
};
