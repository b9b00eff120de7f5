/*
 * Builds driver objects from the files in the program folder. The extension picks a kind, a
 * registered creator makes the object, and LdDrvs vets each file, runs its load sequence and adds
 * it to the main list. Depending on its IsDst and IsCapSrc answers, it also goes into the
 * destination and capture-source lists. The factory owns the objects in m_drvs; the lists hold raw
 * pointers into them.
 */
#include "CDriverFactory.h"

#include "CDriver.h"
#include "CPRDDriver.h"
#include "core/CLogFile.h"
#include "platform/FileTrust.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <mutex>
#include <unistd.h>

CDriverFactory::CDriverFactory()
{
    // Only the kPrd creator is set here; the other kinds stay empty until StDrvCrtr fills them,
    // and until then CrtDrvFrFl returns null for them.
    m_crtrs[CDriver::kPrd] = [] { return std::make_unique<CPRDDriver>(); };
}

CDriverFactory::~CDriverFactory()
{
    // Every driver's threads are waited for before any driver is destroyed, so no driver call is
    // still running while a library goes.
    for (const auto& drv : m_drvs) drv->Wt4DrvThrd();
    for (auto& drv : m_drvs) drv.reset();
    m_drvs.clear();
    m_mnLst.RmvAll();
    m_pDstLst.reset();
    m_pCapSrcLst.reset();
}

void CDriverFactory::StDrvCrtr(int kind, CDrvCrtr crtr)
{
    if (kind < CDriver::kPrd || kind > CDriver::kEpn) return;
    m_crtrs[static_cast<std::size_t>(kind)] = std::move(crtr);
}

int CDriverFactory::GtDrvKnd(const QString& path)
{
    const QString nme = QFileInfo(path).fileName();
    const qsizetype dot = nme.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return -1;
    const QString ext = nme.mid(dot).toLower();
    // These are substring tests: ".prdx" counts as prd, and ".xprdppd" is prd because prd is
    // tested first.
    if (ext.contains(QLatin1String("prd"))) return CDriver::kPrd;
    if (ext.contains(QLatin1String("ppd"))) return CDriver::kPpd;
    if (ext.contains(QLatin1String("epn"))) return CDriver::kEpn;
    return -1;
}

QString CDriverFactory::DrvFlFlt(const QString& path, const QString& folder)
{
    const QString nme = QFileInfo(path).fileName();
    // Hidden files and editor backups ("Contacts.prd~") are never meant to run.
    if (nme.startsWith(QLatin1Char('.'))) return QStringLiteral("hidden file");
    if (nme.endsWith(QLatin1Char('~'))) return QStringLiteral("backup file");
    return FileTrust::loadableFault(path, folder, ::getuid());
}

std::unique_ptr<CDriver> CDriverFactory::CrtDrvFrFl(const QString& path) const
{
    if (path.isEmpty() || !QFileInfo::exists(path)) return nullptr;
    const int kind = GtDrvKnd(path);
    if (kind < 0 || !m_crtrs[static_cast<std::size_t>(kind)]) return nullptr;
    std::unique_ptr<CDriver> drv = m_crtrs[static_cast<std::size_t>(kind)]();
    if (!drv) return nullptr;
    drv->StKnd(kind);
    drv->StPth(path);
    return drv;
}

CDrvLst* CDriverFactory::GtDstLst()
{
    if (!m_pDstLst) m_pDstLst = std::make_unique<CDrvLst>();
    return m_pDstLst.get();
}

CDrvLst* CDriverFactory::GtCapSrcLst()
{
    if (!m_pCapSrcLst) m_pCapSrcLst = std::make_unique<CDrvLst>();
    return m_pCapSrcLst.get();
}

int CDriverFactory::LdDrvs(const QString& clngAppNme)
{
    CDrvLst* dstLst = GtDstLst();
    CDrvLst* capLst = GtCapSrcLst();
    // Drivers load only from the program folder, by absolute path; the order is the file
    // system's.
    const QDir dir(Paths::programDir());
    const QFileInfoList ents =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                          QDir::Unsorted);
    for (const QFileInfo& ent : ents) {
        const QString full = ent.absoluteFilePath();
        // Files without a driver extension are skipped silently; only refused driver files are
        // logged.
        if (GtDrvKnd(full) < 0) continue;
        // A driver runs with the user's rights: only code that nobody else could have put
        // or changed there is loaded.
        if (const QString fault = DrvFlFlt(full, dir.absolutePath()); !fault.isEmpty()) {
            WrtLg(QStringLiteral(" -- LdDrvs -- Driver Refused -- ") + ent.fileName() + QStringLiteral(" -- ") + fault);
            continue;
        }
        std::unique_ptr<CDriver> drv = CrtDrvFrFl(full);
        if (!drv) continue;
        drv->StPth(full);
        drv->StFlNme(ent.fileName());
        // A driver whose load sequence answers -1 is dropped here and destroyed when drv leaves
        // scope.
        if (drv->LdSeq(clngAppNme) == -1) continue;
        CDriver* p = drv.get();
        m_drvs.push_back(std::move(drv));
        m_mnLst.Ad(p);
        if (p->IsDst()) dstLst->Ad(p);
        if (p->IsCapSrc()) capLst->Ad(p);
    }
    // The count includes drivers kept by earlier calls, because neither m_drvs nor the lists are
    // cleared here.
    return m_mnLst.GtArrCnt();
}

