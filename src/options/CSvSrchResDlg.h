#pragma once
// "Talentra Pro - Save Search Results": keeps the results in the grid in the store under a
// name and a description. It proposes the open saved set's name and stored description, or a
// name made of the current time. The program's modal-dialog flag is up while it is open.
#include "CSvdRsDlg.h"

#include <QDateTime>

#include <functional>

class CLblStatic;
class QLineEdit;
class QPlainTextEdit;

class CSvSrchResDlg : public CSvdRsDlg {
    Q_OBJECT
public:
    static constexpr const char* kTtl = "Talentra Pro - Save Search Results";
    enum : int { kIdNm = 1055, kIdDsc = 1006, kIdNmLbl = 1040, kIdDscLbl = 1041 };
    static constexpr int kNmMx = 100;   // characters of a name
    static constexpr int kDscMx = 254;  // characters of a description

    using CClckFn = std::function<QDateTime()>;
    // clck: the local time (the proposed name and the save time).
    explicit CSvSrchResDlg(CTlStrAcc& st, QWidget* owner, CClckFn clck = &QDateTime::currentDateTime);
    ~CSvSrchResDlg() override;

    // The proposed name and description; raises the modal-dialog flag.
    bool OnInitDialog();
    int DoModal();
    // Saves; the dialog stays open when the name is empty or the store did not save.
    void OnOK();

    // A name made of the time ("Dec1326_23:05:09") and the save time as the store keeps it
    // ("December 13,2026 23:05:09"), in English whatever the user's locale.
    static QString PrpsdNme(const QDateTime& t);
    static QString SvTm(const QDateTime& t);

    QLineEdit* GtNmEdt() const { return m_pNm; }
    QPlainTextEdit* GtDscEdt() const { return m_pDsc; }

    void done(int r) override;

private:
    CTlStrAcc& m_St;
    CClckFn m_Clck;
    QLineEdit* m_pNm = nullptr;
    QPlainTextEdit* m_pDsc = nullptr;
};
