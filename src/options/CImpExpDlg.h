#pragma once
// "Talentra Pro - Import Settings" / "Talentra Pro - Export Settings": collects the archive's
// folder and name and the options, and has the engine do the work. While it is open the
// store's mail database is closed, so its files can be copied or replaced, and the program's
// modal-dialog flag is up. While the engine imports or exports, its commands do nothing and it
// stays open.
#include "archive/CImpExp.h"
#include "controls/CDlgUnts.h"

#include <QDialog>

#include <map>
#include <memory>

class CLblStatic;
class CTlStrAcc;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShortcut;

class CImpExpDlg : public QDialog {
    Q_OBJECT
public:
    enum : int {
        kIdMl = 1000, kIdFldr = 1001, kIdBrws = 1002, kIdActn = 1004, kIdInclSvd = 1008, kIdPth = 1012,
        kIdMlLbl = 1128, kIdFldrLbl = 1129, kIdInclLbl = 1130, kIdGrpLbl = 1131
    };
    static constexpr const char* kNoFl = "The selected file is not available. Please select a different file.";

    // eng: the engine (by default one over the program's folders and store).
    explicit CImpExpDlg(QWidget* prnt, std::unique_ptr<CImpExp> eng = nullptr, CTlStrAcc* st = nullptr);
    ~CImpExpDlg() override;

    // 0 import, 1 export: 1; any other value is refused with 0.
    int StMd(int md);
    int GtMd() const { return m_nMd; }
    // The mode's texts and states; closes the mail database.
    bool OnInitDialog();
    int DoModal();

    void OnRdMl();
    void OnRdFldr();
    void OnBrws();
    void OnActn();

    CImpExp& Eng() { return *m_pEng; }
    QLineEdit* GtPth() const { return m_pPth; }
    QRadioButton* GtRdMl() const { return m_pRdMl; }
    QRadioButton* GtRdFldr() const { return m_pRdFldr; }
    QCheckBox* GtChkInclSvd() const { return m_pChkIncl; }
    QPushButton* GtActnBtn() const { return m_pActn; }
    QPushButton* GtBrwsBtn() const { return m_pBrws; }
    CLblStatic* GtLbl(int id) const;

    void done(int r) override;

protected:
    // The pickers and the box (tests answer them). An empty answer is Cancel.
    virtual QString ChsFldr(const QString& init);
    virtual QString ChsFl(const QString& init);
    virtual void MsgBx(const QString& txt);

    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    CLblStatic* AdLbl(int id, const QString& txt, int x, int y, int cx, int cy);
    void StLblTxt(CLblStatic* l, const QString& txt);
    void FtLyt();
    void RopnMlDb();
    // While the engine works, the options stay as its run took them (a click has toggled a
    // radio button already: it is put back); true then.
    bool KpMd();

    const CDlgUnts m_du;
    std::unique_ptr<CImpExp> m_pEng;
    CTlStrAcc* m_pStr = nullptr;
    QLineEdit* m_pPth = nullptr;
    CLblStatic* m_pGrpLbl = nullptr;
    CLblStatic* m_pInclLbl = nullptr;
    CLblStatic* m_pFldrLbl = nullptr;
    CLblStatic* m_pMlLbl = nullptr;
    QPushButton* m_pActn = nullptr;
    QPushButton* m_pBrws = nullptr;
    QCheckBox* m_pChkIncl = nullptr;
    QRadioButton* m_pRdMl = nullptr;
    QRadioButton* m_pRdFldr = nullptr;
    int m_nMd = -1;
    bool m_bMlClsd = false;
    bool m_bFlgUp = false;
    std::map<CLblStatic*, QShortcut*> m_Shrtcts;
};
