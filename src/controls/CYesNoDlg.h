#pragma once
// The program's modal question box with a "Don't show me this again" check box. Its answer is
// QDialog::Accepted (1, IDOK) for Yes and QDialog::Rejected (0) for No, the close box and
// Escape; `CYesNoDlg::RunMdl` gives the dialog codes IDOK (1) / IDCANCEL (2).
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

class CYesNoDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFcsTmrId = 123457;
    static constexpr int kFcsDly = 100;  // ms until the No button takes the focus

    explicit CYesNoDlg(QWidget* parent = nullptr);
    ~CYesNoDlg() override;

    // Called once before the dialog runs.
    void StDlgInf(const QString& text, const QString& caption, int icnId, int shwChkBx);
    // Runs the dialog modally: IDOK for Yes, IDCANCEL for anything else.
    int RunMdl();

    // The controls, for the windows' tests.
    QCheckBox* ChkBx() const { return m_pChk; }
    QPushButton* YesBtn() const { return m_pYes; }
    QPushButton* NoBtn() const { return m_pNo; }
    QLabel* IcnLbl() const { return m_pIcn; }
    QLabel* TxtLbl() const { return m_pTxt; }

protected:
    void showEvent(QShowEvent* e) override;
    // A button's underlined letter alone answers, as in the desktop's own questions (Y, N).
    void keyPressEvent(QKeyEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void done(int r) override;

private:
    void OnInitDlg();
    void OnChkClkd();
    void RlsMdlFlg();

    QString m_sCptn;
    QString m_sTxt;
    int m_nIcnId = 0;
    int m_nShwChk = 1;

    QLabel* m_pIcn = nullptr;
    QLabel* m_pTxt = nullptr;
    QCheckBox* m_pChk = nullptr;
    QPushButton* m_pYes = nullptr;
    QPushButton* m_pNo = nullptr;

    bool m_bInitDn = false;
    int m_nTmr = 0;
    // The modal-dialog flag as it was found, restored when this dialog lets it go, so that a
    // question asked over another modal dialog does not clear that dialog's flag.
    bool m_bHldsMdlFlg = false;
    int m_nPrvMdlFlg = 0;
};

// The Yes/No call of the utility object: the dialog without a parent, filled and run.
int RunYesNoDlg(QWidget* owner, const QString& text, const QString& caption, int icnId, int chkBx);
