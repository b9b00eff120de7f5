#pragma once
// "Talentra Pro  - Open Search Results": lists the result sets kept in the store and loads the
// chosen one into the grid (Open, Enter or a double click). A set already loaded completely
// in this run is only brought back; any other is read from the store with the loading
// progress window shown. The program's modal-dialog flag stays up from the start until the
// load has ended, so nothing the load lets through opens a second dialog or load.
#include "CSvdRsDlg.h"
#include "stores/CTlStrSvcs.h"

#include <QPointer>

#include <functional>
#include <memory>

class CLdPrgsDlg;

class COpnSrchResDlg : public CSvdRsLstDlg, public CLdPrgsSvc {
    Q_OBJECT
public:
    static constexpr const char* kTtl = "Talentra Pro  - Open Search Results";
    // Brings back a set of this run loaded from the stored set of the name; 5 when it did.
    using CNvgFn = std::function<int(const QString&)>;

    // mn: the main window, brought to the front after a load.
    COpnSrchResDlg(CTlStrAcc& st, CNvgFn nvg, QWidget* mn);
    ~COpnSrchResDlg() override;

    // Fills the list and raises the modal-dialog flag; false when the store could not be
    // opened (the flag stays down).
    bool OnInitDialog();
    // OnInitDialog, then the dialog until it ends; its result.
    int DoModal();
    // Opens the selected set; without one nothing happens.
    void OnOK();

    // The loader's progress.
    void PstLdPrgs(int ttl) override;
    void DsblNPstLdPrgs(int ttl) override;

    // The progress window of the load that runs, else null.
    CLdPrgsDlg* GtPrgsDlg() const { return m_pPrgs.get(); }
    bool IsLdng() const { return m_bLdng; }

    void done(int r) override;

private:
    void StrtPrgsThrd(const QString& nme);
    void StpPrgsThrd();

    CNvgFn m_Nvg;
    QPointer<QWidget> m_pMn;
    std::unique_ptr<CLdPrgsDlg> m_pPrgs;
    bool m_bLdng = false;
};
