#pragma once
// The application's factory of document-library stores: made at start-up from a fixed
// table, handed out by type, deleted at shut-down.
#include "CStore.h"
#include "core/AppObjs.h"

#include <memory>
#include <vector>

class CParserFactory {
public:
    CParserFactory() = default;
    ~CParserFactory();
    CParserFactory(const CParserFactory&) = delete;
    CParserFactory& operator=(const CParserFactory&) = delete;

    // Creates the stores of the table in order (each loads its library at once); 1.
    int Init();
    // Deletes every store (each releases its library) and empties the list.
    void Term();
    // The first store of that type; null when there is none.
    CStore* GtStore(int typ) const;

    // Appends a store made by the caller (tests put fakes in place of the libraries).
    void AddStore(std::unique_ptr<CStore> store);
    std::size_t GtCnt() const { return m_stores.size(); }

private:
    std::vector<std::unique_ptr<CStore>> m_stores;
};

// GtPrsrFctry: the application's factory (core/AppObjs.h).
