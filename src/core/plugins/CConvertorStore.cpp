/*
 * Wraps the converter library as a store. Construction either loads the named library or takes an
 * injected table, then calls the init entry; destruction calls term and frees the library.
 * Conversions and companion-path settings share one mutex, so setting a path and running the
 * conversion that consumes it happen as one step.
 */
#include "CConvertorStore.h"

#include <QFile>

CConvertorStore::CConvertorStore(const QString& libNme) : m_libNme(libNme) { Init(); }

CConvertorStore::CConvertorStore(const Tbl& tbl) : m_injTbl(tbl) { Init(); }

CConvertorStore::~CConvertorStore() { Term(); }

int CConvertorStore::Init()
{
    // An injected table takes precedence over the library name, so no file is loaded in that case.
    if (m_injTbl) {
        StTbl(*m_injTbl);
    } else if (!LdLib(m_libNme)) {
        return -1;
    }
    // Init runs only once a table is in place; a failed load returns -1 before this point.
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

int CConvertorStore::Cnvrt(const QString& src, const QString& trgt) { return CnvrtWthTmpPth(src, trgt, QString(), 0); }

int CConvertorStore::CnvrtWthTmpPth(const QString& src, const QString& trgt, const QString& cmpn, int mode)
{
    if (!m_tbl.cnvrt) return -1;
    // Paths cross as the file system's bytes: Windows-1252 cannot spell every name.
    const QByteArray s = QFile::encodeName(src);
    const QByteArray t = QFile::encodeName(trgt);
    const QByteArray c = QFile::encodeName(cmpn);
    const std::lock_guard lck(m_CnvMtx);
    // An empty path clears whatever an earlier caller left set (only in the mode that sets it).
    if (m_tbl.stTmpPth) m_tbl.stTmpPth(c.constData(), cmpn.isEmpty() ? kPlnCmpnMd : mode);
    return m_tbl.cnvrt(s.constData(), t.constData(), 0);
}

int CConvertorStore::StTmpPth(const QString& pth, int mode)
{
    if (pth.isEmpty() || !m_tbl.stTmpPth) return -1;
    const QByteArray p = QFile::encodeName(pth);
    const std::lock_guard lck(m_CnvMtx);
    m_tbl.stTmpPth(p.constData(), mode);
    return 1;
}
