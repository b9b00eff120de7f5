#include "CConvertorStore.h"

#include "platform/Win1252.h"

CConvertorStore::CConvertorStore(const QString& libNme) : m_libNme(libNme) { Init(); }

CConvertorStore::CConvertorStore(const Tbl& tbl) : m_injTbl(tbl) { Init(); }

CConvertorStore::~CConvertorStore() { Term(); }

int CConvertorStore::Init()
{
    if (m_injTbl) {
        StTbl(*m_injTbl);
    } else if (!LdLib(m_libNme)) {
        return -1;
    }
    if (m_tbl.init) m_tbl.init();
    return 1;
}

int CConvertorStore::Term()
{
    if (m_tbl.term) m_tbl.term();
    FreeLib();
    return 1;
}

int CConvertorStore::GtFld(int, char*, int) { return 1; }

int CConvertorStore::Cnvrt(const QString& src, const QString& trgt)
{
    if (!m_tbl.cnvrt) return -1;
    const QByteArray s = Win1252::fromUnicode(src);
    const QByteArray t = Win1252::fromUnicode(trgt);
    return m_tbl.cnvrt(s.constData(), t.constData(), 0);
}

int CConvertorStore::StTmpPth(const QString& pth, int mode)
{
    if (pth.isEmpty() || !m_tbl.stTmpPth) return -1;
    const QByteArray p = Win1252::fromUnicode(pth);
    m_tbl.stTmpPth(p.constData(), mode);
    return 1;
}

int CConvertorStore::CnvrtWthTmpPth(const QString& src, const QString& trgt, const QString& tmpPth, int mode)
{
    const std::lock_guard lock(m_CnvMtx);
    if (!m_tbl.cnvrt) return -1;
    if (m_tbl.stTmpPth) {
        // The library clears its path only in the mode that sets it.
        const QByteArray p = Win1252::fromUnicode(tmpPth);
        m_tbl.stTmpPth(p.constData(), tmpPth.isEmpty() ? kPlnCmpnMd : mode);
    }
    return Cnvrt(src, trgt);
}
