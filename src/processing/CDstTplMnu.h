#pragma once
// The destination field-tag popup menu, a member of the business logic. The menu itself is a
// window of the options dialogs; the business logic holds it through this interface and has
// it handed over when the business logic is made (CBusLgc::StDstTplMnu).
#include <QString>

#include <cstdint>

class CPRDDll;

class CDstTplMnu {
public:
    virtual ~CDstTplMnu() = default;
    // Destroys the menu when it exists and creates a new empty popup.
    virtual void CrtPopup() = 0;
    virtual void DstryMnu() = 0;
    // Fills the tag map and the menu from the driver's tags and template: 1, -1 without a
    // driver.
    virtual int LdTgs() = 0;
    // Keeps the driver table and builds the menu again; 1.
    virtual int BldMnu(CPRDDll* drv) = 0;
    // Empties the tag map; 1.
    virtual int ClrTgs() = 0;
    // Item text for ids 1600 to 2228 ("auto detect contact" becomes "Contact"), else "".
    virtual QString GtItmTxt(int id) const = 0;
    // -1 for an empty text, the recorded id, 0 when none.
    virtual int GtTgId(const QString& txt) const = 0;
    virtual std::uintptr_t GtMnu() const = 0;
    // The driver table the tags come from (null forgets it) and the product text the menu
    // passes to the driver.
    virtual void StPrdDll(CPRDDll* drv) = 0;
    virtual void StAppNme(const QString& txt) = 0;
};
