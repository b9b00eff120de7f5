#pragma once
// A page-parser driver (kind 1): a plug-in library that knows one job-board site. Given the
// result page the recruiter has open, saved to the page file, it parses the page on a driver
// thread of its own and hands the candidates back through callbacks: one record per page, or
// chains of bulk blocks describing many resume links.
#include "CThrdDrv.h"
#include "DrvApi.h"

#include <QString>
#include <functional>
#include <memory>

class CPPDDll;

class CPPDDriver : public CThrdDrv {
public:
    // The browser page on the clipboard ("HTML Format"), "" when there is none.
    using CPgRdrFn = std::function<QString()>;
    // The page file in the working folder that every parse reads.
    static constexpr const char* kPgFlNme = "ppdprocesstmp.html";

    explicit CPPDDriver(CMnWndFn mnWnd = {}, CPgRdrFn pgRdr = {});
    // Waits for the last run's thread, then unloads.
    ~CPPDDriver() override;

    int PreLoad(const QString&) override { return -1; }
    // 0; -1 for an empty path or when no table can be made. A library that cannot be loaded
    // still gives a driver whose calls answer their defaults.
    int Load(const QString& path) override;
    int IsSrc() override { return 0; }
    int IsDst() override { return 0; }
    int IsCapSrc() override { return 1; }
    // 1 when the library reports the bulk capability; 0 before it was loaded.
    int IsSpsBlkDta() const override;
    int Prpr() override { return 1; }
    // Waits for a running parse (the library must not go under it), then releases the
    // library and deletes the table; 1.
    int Unld() override;

    // The table, made and loaded from the driver's path on first use (it stays when loading
    // failed); null without a path.
    CPPDDll* GtPPDDll();
    // A table given in place of the library file (tests).
    void StPPDDll(std::unique_ptr<CPPDDll> dll);
    // The name the driver's site is known by in a browser's window title: a bulk parser's
    // title, else the name the library's URL information gives, else the link name; "" without
    // a table.
    QString GtWndNme();

    // Starts one parse run of the page file on a new driver thread, after the page was
    // written there (AppSrcUrlPgCntnt) and the browser, main, data and status windows were
    // set: 0 started; -1 without a table, when the main window did not open the run in time
    // or Stop was pressed meanwhile, or when a per-page run finds no page in the file (the
    // run is then completed on the main window).
    int PrsFleUsBlRLpDta(const QString& pgFl);
    // Writes the browser page from the clipboard into the page file, replacing what was
    // there: 1, or -1 when the clipboard holds no page (the old page file is removed, so no
    // earlier page is parsed in its place) or the file cannot be written.
    int AppSrcUrlPgCntnt(const QString& path);
    // Writes a page into the page file as UTF-8, replacing it whole (beside and renamed over,
    // so a failed write leaves no half page): 1, or -1 when it cannot be written.
    static int WrtPgFl(const QString& path, const QString& page);
    // Asks the running parse to stop; 1.
    int AbrtPpd();
    // The resume of the current item (the driver keeps the texts); 0 without a table.
    int GtRsm(const char** html, const char** text, int flag);

    void StBrwsrWnd(TlDrvWnd wnd) { m_nBrwsrWnd = wnd; }
    TlDrvWnd GtBrwsrWnd() const { return m_nBrwsrWnd; }
    void StMnWndHnd(TlDrvWnd wnd) { m_nMnWnd = wnd; }
    TlDrvWnd GtMnWndHnd() const { return m_nMnWnd; }
    // The word handed to ppdSetPpdOptions at each run; the program sets none, so 0.
    void StOptsWrd(int opts) { m_nOptsWrd = opts; }
    int GtOptsWrd() const { return m_nOptsWrd; }

protected:
    void AbrtDrvCall() override;

private:
    // The buffer the window-title lookup gives the library for the name.
    static constexpr int kUrlNmeSz = 100;

    std::unique_ptr<CPPDDll> m_pDll;
    TlDrvWnd m_nBrwsrWnd = 0;
    TlDrvWnd m_nMnWnd = 0;
    int m_nOptsWrd = 0;
    CPgRdrFn m_pgRdr;
};

// The callbacks given to every page-parser driver (on its driver thread). Each answers 1, or
// -1 while Stop is pressed or when the window that should receive is gone.
int PpdStsCb(const char* text, int code);
int PpdAddrCb(const TlPpdEnt* entries, int count);
int PpdSvAddrCb(const TlPpdEnt* entries, int count, int third, int fourth, int fifth);
int PpdBlkAddrCb(const TlPpdBlk* first);

// The working folder's page file.
QString GtPpdPgFl();
