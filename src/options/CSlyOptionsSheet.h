#pragma once
// The program's options sheet: mode 0 shows only the Setup Status / Job Categories page (the
// grid's "Edit List..."), any other mode the option pages, to which a caller may add its own
// (the address-format library's "Format Option", page 7). It knows each page's help topic.
#include "COrvuPropertySheet.h"

#include <memory>

class CAddHideDestinationOptions;
class CBlackListPage;
class CCategoryPageEx;
class CDestinationSetup;
class CDocumentSetup;
class CKeywordPage;
class CKeywordPageEx;
class CQvKeywordPage;
class CPreffCityState;
class CQvMiscSettingsPage;
class CSetupJobsranks;

class CSlyOptionsSheet : public COrvuPropertySheet {
    Q_OBJECT
public:
    static constexpr int kFrmtPg = 7;

    CSlyOptionsSheet(int md, const QString& cptn, QWidget* prnt, int strtPg);
    ~CSlyOptionsSheet() override;

    // The help topic of a page index (the settings' topic, else its default).
    static QString HlpTpc(int idx);

    CPreffCityState* PrefPg() const { return m_pPref; }
    CBlackListPage* HtPg() const { return m_pHt; }
    CSetupJobsranks* JbPg() const { return m_pJb; }
    CQvMiscSettingsPage* MiscPg() const { return m_pMisc; }
    CDestinationSetup* DstPg() const { return m_pDst; }
    CDocumentSetup* DocPg() const { return m_pDoc; }
    CAddHideDestinationOptions* AdHdPg() const { return m_pAdHd; }
    // The advanced keyword pages: made and destroyed with the sheet, never added to it.
    CQvKeywordPage* AdvKwdPg() const { return m_pAdvKwd.get(); }
    CKeywordPage* KwdStpPg() const { return m_pKwdStp.get(); }
    CCategoryPageEx* JbCtgPg() const { return m_pJbCtg.get(); }
    CKeywordPageEx* AltKwdPg() const { return m_pAltKwd.get(); }

    // Set by the hidden category and keyword pages when one of them made a selection.
    int m_nCtgSelFlg = 0;
    int m_nKwdSelFlg = 0;

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    QString GtHlpPth() const override;
    void paintEvent(QPaintEvent* e) override;

private:
    void AddPgs();

    // Owned by the sheet's page stack once added.
    CPreffCityState* m_pPref = nullptr;
    CBlackListPage* m_pHt = nullptr;
    CSetupJobsranks* m_pJb = nullptr;
    CQvMiscSettingsPage* m_pMisc = nullptr;
    CDestinationSetup* m_pDst = nullptr;
    CDocumentSetup* m_pDoc = nullptr;
    CAddHideDestinationOptions* m_pAdHd = nullptr;
    std::unique_ptr<CQvKeywordPage> m_pAdvKwd;
    std::unique_ptr<CKeywordPage> m_pKwdStp;
    std::unique_ptr<CCategoryPageEx> m_pJbCtg;
    std::unique_ptr<CKeywordPageEx> m_pAltKwd;
};
