/*
 * Builds the document-library stores at start-up from a table of type and string-resource pairs.
 * crtStore picks the class for each type, and Init names and types each store, then keeps it. The
 * stores are found by type and destroyed in reverse order.
 */
#include "CParserFactory.h"

#include "CConvertorStore.h"
#include "CFldExtStore.h"
#include "CResParserStore.h"
#include "res/PrsrStrIds.h"

#include <array>

namespace {
struct FctryRw {
    int typ;
    int strId;
};

constexpr std::array<FctryRw, 3> kRws = {{
    {CStore::TYP_FLDEXT, PrsrStrIds::IDS_FLDEX_DLL},
    {CStore::TYP_RESPARSER, PrsrStrIds::IDS_RESPARSER_DLL},
    {CStore::TYP_CONVERTOR, PrsrStrIds::IDS_CONVERTOR_DLL},
}};

// The field-extraction store takes no library name. A type without a case gives null, and Init
// skips it.
std::unique_ptr<CStore> crtStore(int typ, const QString& libNme)
{
    switch (typ) {
    case CStore::TYP_FLDEXT: return std::make_unique<CFldExtStore>();
    case CStore::TYP_RESPARSER: return std::make_unique<CResParserStore>(libNme);
    case CStore::TYP_CONVERTOR: return std::make_unique<CConvertorStore>(libNme);
    default: return nullptr;
    }
}
}  // namespace

CParserFactory::~CParserFactory() { Term(); }

int CParserFactory::Init()
{
    for (const FctryRw& rw : kRws) {
        const QString nme = QString::fromLatin1(PrsrStrIds::GtStr(rw.strId));
        std::unique_ptr<CStore> store = crtStore(rw.typ, nme);
        if (!store) continue;
        // Type and name are set after construction, so the store's constructor cannot see them.
        store->StTyp(rw.typ);
        store->StNme(nme);
        m_stores.push_back(std::move(store));
    }
    return 1;
}

void CParserFactory::Term()
{
    // Later stores go first, the reverse of creation.
    while (!m_stores.empty()) m_stores.pop_back();
}

CStore* CParserFactory::GtStore(int typ) const
{
    // Linear search for the first match. A store added with AddStore after Init is hidden by a
    // table store of the same type.
    for (const auto& s : m_stores)
        if (s->GtTyp() == typ) return s.get();
    return nullptr;
}

void CParserFactory::AddStore(std::unique_ptr<CStore> store)
{
    // A null store is ignored, so the list never holds null.
    if (store) m_stores.push_back(std::move(store));
}
