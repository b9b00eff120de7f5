#include "CTlAppBs.h"

#include "CSplashWnd.h"
#include "CUtls.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CParserFactory.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {
std::atomic<CTlAppBs*> gCurBs{nullptr};
}

CTlAppBs* TlAppBs()
{
    if (CTlAppBs* bs = gCurBs.load()) return bs;
    static CTlAppBs dflt;
    return &dflt;
}

CTlAppBs::CTlAppBs() : m_pPrv(gCurBs.exchange(this)) {}

CTlAppBs::~CTlAppBs()
{
    m_pSplsh.reset();
    DelObjs();
    CTlAppBs* self = this;
    gCurBs.compare_exchange_strong(self, m_pPrv);
}

void CTlAppBs::DelObj(AppObj slot)
{
    // Taken out under the lock and deleted outside it, so that a destructor waiting for a
    // thread never blocks that thread's own requests.
    std::shared_ptr<void> old;
    {
        std::lock_guard lock(m_objMtx);
        old = std::move(m_objs[std::size_t(slot)]);
    }
}

void CTlAppBs::DelObjs()
{
    for (int i = 0; i < int(AppObj::kCnt); ++i) DelObj(AppObj(i));
}

void CTlAppBs::StRgstryKy(const QString& key) { m_rgstryKy = key; }

QString CTlAppBs::GtPrflKy(const QString& section) const
{
    const QString base = m_rgstryKy.isEmpty() ? QString::fromLatin1(kRgstryKy) : m_rgstryKy;
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\%1\\%2\\%3").arg(base, QString::fromLatin1(kPrflApp), section);
}

QString CTlAppBs::GtPrflStr(const QString& section, const QString& entry, const QString& def) const
{
    return Registry::readString(GtPrflKy(section), entry, def);
}

int CTlAppBs::WrtPrflStr(const QString& section, const QString& entry, const QString& value) const
{
    return Registry::writeString(GtPrflKy(section), entry, value) ? 1 : 0;
}

void CTlAppBs::LdStdPrflSttngs(int n)
{
    m_rcntFls.clear();
    for (int i = 1; i <= n; ++i) {
        const QString f = GtPrflStr(QStringLiteral("Recent File List"), QStringLiteral("File%1").arg(i));
        if (!f.isEmpty()) m_rcntFls << f;
    }
}

void CTlAppBs::StCurSplsh(std::unique_ptr<CSplashWnd> splsh) { m_pSplsh = std::move(splsh); }

void CTlAppBs::DelCurSplsh() { m_pSplsh.reset(); }

// ---- The free accessors of the core's objects ---------------------------------------------

CUtls* GtUtls() { return TlAppBs()->GtObj<CUtls>(); }
CDriverFactory* GtDrvFctry() { return TlAppBs()->GtObj<CDriverFactory>(); }
CParserFactory* GtPrsrFctry() { return TlAppBs()->GtObj<CParserFactory>(); }
void DelUtls() { TlAppBs()->DelObj(AppObj::Utls); }
void DelDrvFctry() { TlAppBs()->DelObj(AppObj::DrvFctry); }

int CTlAppBs::EndLp()
{
    if (m_bClsng) return 0;
    m_bClsng = true;
    // Not quit(): that asks every window to close first, and the tool window answers a
    // close by asking for the program's end again. Without a running loop there is nothing
    // to end (Run does not start one), and exit() would make the next loop end at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
    return 1;
}
