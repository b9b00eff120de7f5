/*
 * Implements the behaviour shared by all drivers. The load sequence tries PreLoad first and falls
 * back to Load only on -1. It then reads the icons and records the calling application's name.
 */
#include "CDriver.h"

#include "CDrvGlbls.h"

#include <QFileInfo>
#include <QImageReader>

CDriver::CDriver()
{
    StDrvAbrtFlg(0);
}

CDriver::~CDriver() = default;

int CDriver::LdIcons()
{
    m_imgLrg = QImage();
    m_imgSml = QImage();
    const QString icnPth = m_sPth + QStringLiteral(".png");
    // A missing path or a missing icon file is not an error: both images stay null and the result
    // is still 1.
    if (m_sPth.isEmpty() || !QFileInfo(icnPth).isFile()) return 1;
    QImageReader rdr(icnPth);
    const QImage img = rdr.read();
    if (img.isNull()) return 1;
    m_imgLrg = img.scaled(kLrgIcnSz, kLrgIcnSz, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_imgSml = img.scaled(kSmlIcnSz, kSmlIcnSz, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return 1;
}

int CDriver::TrnRec(CTrnDtaWrp*) { return 1; }

int CDriver::EndTrn(int) { return 1; }

int CDriver::LdSeq(const QString& clngAppNme)
{
    int r = PreLoad(m_sPth);
    if (r == -1) r = Load(m_sPth);
    LdIcons();
    StClngAppNme(clngAppNme);
    return r;
}

void CDriver::StClngAppNme(const QString& name)
{
    // A name that differs only in case keeps the prepared state; for example, "App" after "app"
    // changes nothing.
    if (name.compare(m_sClngAppNme, Qt::CaseInsensitive) == 0) return;
    m_sClngAppNme = name;
    m_nPrprd = 0;
}

void CDriver::StKnd(int kind)
{
    if (kind < kPrd || kind > kEpn) return;
    m_nKnd = kind;
}
