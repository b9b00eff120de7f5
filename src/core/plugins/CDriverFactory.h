#pragma once
// The application-wide driver manager: finds every driver file beside the program, loads a
// driver object for each and keeps them in the main list (in the order found) and in the
// destination and capture-source lists, whose indices the rest of the program stores.
#include "CDrvLst.h"
#include "core/AppObjs.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class CDriver;

class CDriverFactory {
public:
    // Makes an empty driver object of one kind.
    using CDrvCrtr = std::function<std::unique_ptr<CDriver>()>;

    CDriverFactory();
    // Waits for every driver thread, then deletes the drivers in list order (each unloads
    // its library) and the lists.
    virtual ~CDriverFactory();
    CDriverFactory(const CDriverFactory&) = delete;
    CDriverFactory& operator=(const CDriverFactory&) = delete;

    // Loads every driver in the program folder; the number of drivers kept.
    int LdDrvs(const QString& clngAppNme);
    // A driver object for a file chosen by extension, its path set; null for an empty path,
    // a path naming nothing, no driver extension, or a kind without a driver class.
    std::unique_ptr<CDriver> CrtDrvFrFl(const QString& path) const;
    // 0 "prd", 1 "ppd", 2 "epn" by the lower-cased extension (tested in that order, as
    // substrings); -1 for any other file name.
    static int GtDrvKnd(const QString& path);
    // Why a driver file of that folder must not be loaded; empty when it may: hidden and
    // backup names, links out of the folder, and files or folders others can change.
    static QString DrvFlFlt(const QString& path, const QString& folder);

    CDrvLst* GtMnLst() { return &m_mnLst; }
    CDrvLst* GtDstLst();
    CDrvLst* GtCapSrcLst();
    static CDriver* GtDrv(const CDrvLst* lst, int idx) { return lst ? lst->GtDrv(idx) : nullptr; }

    // The class made for a driver kind (0..2); the page-parser and e-mail driver classes
    // register theirs here.
    void StDrvCrtr(int kind, CDrvCrtr crtr);

private:
    std::array<CDrvCrtr, 3> m_crtrs;
    std::vector<std::unique_ptr<CDriver>> m_drvs;
    CDrvLst m_mnLst;
    std::unique_ptr<CDrvLst> m_pDstLst;
    std::unique_ptr<CDrvLst> m_pCapSrcLst;
};

// GtDrvFctry and DelDrvFctry: the application's driver factory (core/AppObjs.h).
