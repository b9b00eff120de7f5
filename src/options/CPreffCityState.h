#pragma once
// The Preferred State/City/Zip page (dialog 111): the states whose mention marks a resume in
// the grid (a check list kept in "PrefStateCity.ctg"), and the preferred cities and postal
// codes (two comma-separated texts of section PREFF_CITY_STATE).
#include "COptPg.h"
#include "stores/CPrefStCtyMap.h"

class CEdtLstCtrl;
class CLblStatic;
class QCheckBox;
class QPlainTextEdit;

class CPreffCityState : public COptPg {
    Q_OBJECT
public:
    enum : int {
        kIdCtyEdt = 1045,
        kIdZipEdt = 1006,
        kIdLst = 1043,
        kIdSelAll = 1044,
        kIdSelAllLbl = 1015,
        kIdZipLbl = 1014,
        kIdCtyLbl = 1013,
        kIdCptn = 1115,
        kIdIcnLbl = 1117,
        kBmpPref = 249,
    };
    static constexpr const char* kSctn = "PREFF_CITY_STATE";
    static constexpr const char* kCtyKey = "KEY_PREFF_CITY";
    static constexpr const char* kZipKey = "KEY_PREFF_ZIP";

    explicit CPreffCityState(QWidget* prnt = nullptr);
    ~CPreffCityState() override;

    bool OnApply() override;

    // A typed text as it is stored: the settings file keeps one line, so every line break
    // (with the blanks and commas around it) becomes one comma.
    static QString ToStrdTxt(const QString& txt);

    CEdtLstCtrl* Lst() const { return m_pLst; }
    QCheckBox* SelAll() const { return m_pSelAll; }
    QPlainTextEdit* CtyEdt() const { return m_pCty; }
    QPlainTextEdit* ZipEdt() const { return m_pZip; }

protected:
    void OnInitDialog() override;
    void OnLblClk(int id) override;

private:
    void LdLst();
    void OnSelAll();
    void UpdSelAll();

    CEdtLstCtrl* m_pLst = nullptr;
    QCheckBox* m_pSelAll = nullptr;
    QPlainTextEdit* m_pCty = nullptr;
    QPlainTextEdit* m_pZip = nullptr;
    CPrefStCtyMap m_Map;
};
