#pragma once
// The modal dialog the transfer shows before it adds notes, links, or both to a destination's
// current contact: the contact's name and company read-only, and the name under which the
// resume is attached, which the user confirms or edits. With "Add Notes" nothing is attached,
// so the name is not offered.
#include <QDialog>
#include <QString>

class CLblStatic;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CAdLnkNtsDlg : public QDialog {
    Q_OBJECT
public:
    enum : int {
        kIdOK = 1,
        kIdCncl = 2,
        kIdCntct = 1012,
        kIdCmpny = 1013,
        kIdSvAs = 1055,
        kIdExt = 1076,
        kIdCntctLbl = 1077,
        kIdCmpnyLbl = 1078,
        kIdSvAsLbl = 1079,
        kIdShwLbl = 1080,
        kIdShwChk = 1081,
    };
    // The destination option that attaches nothing.
    static constexpr int kAdNts = 16;
    static constexpr const char* kBdNmeMsg =
        "The file name cannot contain \"/\", \"\\\", \"..\" or control characters. Please enter another name.";

    explicit CAdLnkNtsDlg(QWidget* owner = nullptr);
    ~CAdLnkNtsDlg() override;

    // The contact and the file before the dialog runs; the first name is trimmed.
    void StCntctInf(const QString& frst, const QString& lst, const QString& cmpny, const QString& svAs,
                    const QString& ext, int n1, int n2);
    void StDlgTtl(const QString& ttl) { m_sTtl = ttl; }
    // The name as confirmed with OK; the one handed in when the dialog was cancelled.
    QString GtSvAsNme() const { return m_sSvAs; }

    // The dialog's start: texts into the controls, the name hidden for Add Notes, in front.
    void OnInitDialog();
    // OK: takes the edited name unless it would leave its folder.
    void OnOK();
    int exec() override;
    void accept() override { OnOK(); }

    QLineEdit* GtSvAsEdt() const { return m_pSvAsEdt; }
    QLineEdit* GtExtEdt() const { return m_pExtEdt; }
    QLineEdit* GtCntctEdt() const { return m_pCntctEdt; }
    QLineEdit* GtCmpnyEdt() const { return m_pCmpnyEdt; }
    CLblStatic* GtSvAsLbl() const { return m_pSvAsLbl; }

    // True for a name that stays a plain file name in its folder.
    static bool IsSfNme(const QString& nme);

protected:
    void paintEvent(QPaintEvent* ev) override;

private:
    QPushButton* m_pOK = nullptr;
    QPushButton* m_pCncl = nullptr;
    CLblStatic* m_pSvAsLbl = nullptr;
    CLblStatic* m_pCntctLbl = nullptr;
    CLblStatic* m_pCmpnyLbl = nullptr;
    CLblStatic* m_pShwLbl = nullptr;
    QLineEdit* m_pSvAsEdt = nullptr;
    QLineEdit* m_pExtEdt = nullptr;
    QLineEdit* m_pCntctEdt = nullptr;
    QLineEdit* m_pCmpnyEdt = nullptr;
    QCheckBox* m_pShwChk = nullptr;
    QString m_sFrst;
    QString m_sLst;
    QString m_sCmpny;
    QString m_sSvAs;
    QString m_sExt;
    QString m_sTtl;
    int m_n1 = 0;
    int m_n2 = 0;
};
