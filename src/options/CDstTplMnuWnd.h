#pragma once
// The destination field-tag popup menu over QMenus: the product driver's tags (name -> tag
// id, names compared exactly) and its template menu, of which only the destination's own user
// fields are offered. Items carry command ids 1600 + n in the order they are appended, "Ignore"
// first; the menu handle the business logic hands to the windows is the QMenu's address.
#include "processing/CDstTplMnu.h"

#include <QHash>
#include <QString>

#include <memory>

class QMenu;

class CDstTplMnuWnd : public CDstTplMnu {
public:
    static constexpr int kFrstId = 1600;
    static constexpr int kLstId = 2228;
    static constexpr int kTgBfSz = 1040;
    static constexpr int kTplBfSz = 260;
    static constexpr int kMxTgId = 627;
    static constexpr const char* kIgnr = "Ignore";

    CDstTplMnuWnd();
    ~CDstTplMnuWnd() override;
    CDstTplMnuWnd(const CDstTplMnuWnd&) = delete;
    CDstTplMnuWnd& operator=(const CDstTplMnuWnd&) = delete;

    void CrtPopup() override;
    void DstryMnu() override;
    int LdTgs() override { return LdTgs(false); }
    int BldMnu(CPRDDll* drv) override;
    int ClrTgs() override;
    QString GtItmTxt(int id) const override;
    int GtTgId(const QString& txt) const override;
    std::uintptr_t GtMnu() const override;
    void StPrdDll(CPRDDll* drv) override { m_pDrv = drv; }
    void StAppNme(const QString& txt) override { m_sAppNme = txt; }

    // The menu the handle stands for (null for 0).
    static QMenu* MnuOf(std::uintptr_t hndl);
    // The command id of an item, 0 for none.
    static int IdOf(const QAction* act);

private:
    // selTpl: the driver is first told the product name (a rebuild for a changed setup).
    int LdTgs(bool selTpl);
    // 1 built, -1 without a menu.
    int BldItms();
    // Appends the children of a sub-menu; the number of command ids they received.
    int BldSbMnu(QMenu& mnu, int pos, int chldCnt);
    // Appends an item with the next command id; false when the ids are used up.
    bool AdItm(QMenu& mnu, const QString& txt);
    // The driver's next template entry: its flags, and its text in txt.
    int NxtEnt(int pos, QString& txt);

    std::unique_ptr<QMenu> m_pMnu;
    QString m_sAppNme;
    CPRDDll* m_pDrv = nullptr;
    int m_nIdCnt = 0;
    QHash<QString, int> m_Tgs;
    bool m_bDrpLgd = false;
};
