#pragma once
// The destination-folder dialog ("System Folders" transfer options): the folders resumes are
// copied to, in a two-column report (name, full path) that sorts by either column. Add and
// Delete keep the business logic's selected destination options in step at once; Save writes
// "destfolders.dat" in the order the folders were added and remembers the last one; Cancel
// writes nothing and puts the selected options back as they were when the dialog opened.
#include "COptBx.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>


class CBusLgc;
class CTxtPrRptRec;
class QPushButton;
class QTreeWidget;

class CDstFldrDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { kIdRpt = 1000, kIdAdd = 1056, kIdDel = 4, kIdSv = 5, kIdCncl = 1057, kIdHlp = 6 };
    static constexpr const char* kTtl = "Talentra Pro  - Destination Selection";
    static constexpr const char* kBxCptn = "Talentra Pro v5.0";
    static constexpr const char* kDefFldr = "Default Folder";
    static constexpr const char* kDupMsg = "The folder \"%1\" already exists. Please select another folder.";
    static constexpr const char* kNoSelMsg = "Select an item to be deleted.";
    static constexpr const char* kDelAsk = "Are you sure you want to delete the selected folder(s)?";

    // The dialog stays above its owner without being its child: the windows that run the
    // options disable theirs meanwhile, which would disable a child dialog too.
    CDstFldrDlg(CBusLgc& bus, QWidget* ownr);
    ~CDstFldrDlg() override;

    void StBxFn(COptBxFn fn) { m_BxFn = std::move(fn); }
    void StBrwsFn(COptBrwsFn fn) { m_BrwsFn = std::move(fn); }

    // The folder dialog, opened at the folder last selected in it this run; every folder it
    // shows becomes that folder, also when it is cancelled. 1 with the chosen path.
    int BrwsFldr(QString& pth);
    void OnAdd();
    void OnDel();
    void OnSave();
    void OnCncl() { reject(); }
    void OnHlp();
    // Esc, the close box and Cancel: nothing written, the selected options put back.
    void reject() override;

    QTreeWidget* Rpt() const { return m_pRpt; }
    QPushButton* Btn(int id) const;
    // The joined list the last Save wrote.
    const QString& GtRslt() const { return m_sRslt; }
    // The paths in the order they were added.
    QStringList GtPthsInAddOrd() const;

private:
    void OnInitDialog();
    CTxtPrRptRec* AdRw(const QString& pth);
    void Rfrsh();
    int Bx(int icn, const QString& txt, int btns);

    CBusLgc& m_bus;
    QPointer<QWidget> m_pOwnr;
    QString m_sRslt;
    QHash<QString, QString> m_Pths;  // the paths listed, to refuse duplicates
    QTreeWidget* m_pRpt = nullptr;
    QStringList m_SelOptsAtOpn;
    COptBxFn m_BxFn;
    COptBrwsFn m_BrwsFn;
    int m_nSeq = 0;
    int m_nSrtCol = -1;
    Qt::SortOrder m_SrtOrd = Qt::AscendingOrder;
};
