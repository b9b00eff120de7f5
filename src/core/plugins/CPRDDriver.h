#pragma once
// A destination product driver (kind 0): a plug-in library that receives transferred
// records for one destination product (contact manager, spreadsheet, database).
#include "CDriver.h"

#include <QString>
#include <memory>

class CPRDDll;
class CTrnDtaWrp;

class CPRDDriver : public CDriver {
public:
    // Information bits for GetInfo types 1 to 5.
    static constexpr int kInfBits[5] = {0x10, 0x20, 0x40, 0x100, 0x80};

    CPRDDriver();
    ~CPRDDriver() override;

    int PreLoad(const QString&) override { return -1; }
    // 0; the driver is never dropped at load.
    int Load(const QString& path) override;
    int IsSrc() override { return m_nIsSrc; }
    int IsDst() override { return m_nIsDst; }
    int Prpr() override;
    int Unld() override;
    // 1 when the product is installed and running (the transfer may start), -1 when not
    // (a message box says why), 0 without a table.
    int ChkApp() override;
    // The driver's SetAllData answer; 1 once a taken record was completed; -1 without a
    // table, -2 without transfer data.
    int TrnRec(CTrnDtaWrp* dta) override;
    int EndTrn(int bringToFront) override;

    // The table, made from the driver's path on first use.
    CPRDDll* GtPRDDll();
    void GtInfTyp();
    // Sends only the notes and the first attachment; 1, -1 without a table, -2 without data.
    int StNtsNAttch(CTrnDtaWrp* dta);
    int GtDta(int item, char* buffer, int size);
    int nvShSetAction(int action, const char* appName, int flag);

    int GtInfBits() const { return m_nInfBits; }
    QString GtInfTxt() const { return m_sInfTxt; }
    int GtCap() const { return m_nCap; }
    int GtCapEx() const { return m_nCapEx; }

protected:
    // The warning box of ChkApp (marshalled to the main thread).
    virtual void ShWrnBx(const QString& text);

private:
    void SndNtsNAttch(CPRDDll& dll, const CTrnDtaWrp& dta);

    std::unique_ptr<CPRDDll> m_pDll;
    int m_nIsSrc = 0;
    int m_nIsDst = 0;
    int m_nInfBits = 0;
    QString m_sInfTxt;
    int m_nCapEx = 0;
    int m_nCap = 0;
};

// The messages of ChkApp.
inline constexpr const char* kPrdNtInstldMsg =
    "The application you have tried to run, has been moved or is not installed.";
inline constexpr const char* kPrdNtRngMsg =
    "Sorry! The destination application is currently not running.\r\nTalentra will try to launch the "
    "application. Please transfer again.";
