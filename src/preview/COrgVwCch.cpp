/*
 * Converts a document to an HTML file once per file path and modification time and keeps the
 * results in a temporary directory that lives as long as the object. GtHtml reuses a cached file
 * while the source's time matches and the HTML still exists; otherwise it converts to a fresh name
 * and removes the older file.
 */
#include "COrgVwCch.h"

#include "core/AppObjs.h"
#include "core/plugins/CConvertorStore.h"
#include "core/plugins/CParserFactory.h"

#include <QFile>
#include <QFileInfo>

COrgVwCch::COrgVwCch()
    : COrgVwCch([](const QString& src, const QString& trgt) {
          auto* str = dynamic_cast<CConvertorStore*>(GtPrsrFctry()->GtStore(CStore::TYP_CONVERTOR));
          return str ? str->CnvrtWthTmpPth(src, trgt, QString(), 0) : -1;
      })
{
}

COrgVwCch::COrgVwCch(CnvFn fn) : m_Cnv(std::move(fn)) {}

QString COrgVwCch::GtHtml(const QString& src)
{
    const QFileInfo fi(src);
    if (!fi.isFile() || !m_Dir.isValid()) return {};
    const QString key = fi.absoluteFilePath();
    const QDateTime mdfd = fi.lastModified();
    const auto it = m_Ents.constFind(key);
    if (it != m_Ents.constEnd() && it->mdfd == mdfd && QFileInfo::exists(it->html)) return it->html;
    // A new name per conversion: the page being shown is never rewritten under the browser.
    const QString trgt = m_Dir.filePath(QStringLiteral("OrgVw%1.html").arg(m_Ents.size() + m_nCnv));
    ++m_nCnv;
    if (m_Cnv(src, trgt) != 1 || !QFileInfo(trgt).isFile()) {
        QFile::remove(trgt);
        m_Ents.remove(key);
        return {};
    }
    if (it != m_Ents.constEnd()) QFile::remove(it->html);
    m_Ents.insert(key, CEnt{mdfd, trgt});
    return trgt;
}
