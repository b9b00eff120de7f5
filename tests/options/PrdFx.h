#pragma once
// Destination product drivers for the option tests: copies of the test driver that behave as
// their lines say (tags, template, link name; see its source) and join the destination list.
#include "core/AppObjs.h"
#include "core/GlblSt.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "core/plugins/CPRDDriver.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace opttest {

class PrdDrvs {
public:
    ~PrdDrvs()
    {
        if (CDrvLst* l = GtDrvFctry()->GtDstLst()) l->RmvAll();
    }
    // A driver file nme with its lines, appended to the destination list.
    CPRDDriver* Ad(const QString& nme, const QStringList& cfg)
    {
        const QString pth = m_dir.filePath(nme);
        EXPECT_TRUE(QFile::copy(QDir(tltest::testBinDir()).filePath(QStringLiteral("tlprd_full.prd")), pth));
        tltest::writeBytes(pth + QStringLiteral(".cfg"), cfg.join(QLatin1Char('\n')).toUtf8() + '\n');
        auto d = std::make_unique<CPRDDriver>();
        d->StPth(pth);
        d->StFlNme(nme);
        EXPECT_EQ(d->LdSeq(QStringLiteral("Talentra Pro v5.0")), 0);
        GtDrvFctry()->GtDstLst()->Ad(d.get());
        m_drvs.push_back(std::move(d));
        return m_drvs.back().get();
    }
    // What the driver nme was asked, one call a line.
    QStringList Lg(const QString& nme) const
    {
        return QString::fromUtf8(tltest::readBytes(m_dir.filePath(nme) + QStringLiteral(".log")))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<CPRDDriver>> m_drvs;
};

}  // namespace opttest
