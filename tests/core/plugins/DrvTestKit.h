#pragma once
// A private program folder for driver tests: test drivers copied in under the names a case
// needs, each with its behaviour file, and the call logs they write; and what a driver run in a
// test reaches: the program's windows and the run's end.
#include "EvLog.h"
#include "PumpWait.h"
#include "TestSupport.h"
#include "core/AppObjs.h"
#include "core/GlblSt.h"
#include "core/plugins/CDrvGlbls.h"
#include "core/plugins/CPpdDta.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace drvtest {

class PrgDir {
public:
    explicit PrgDir(const QString& sub = {})
    {
        m_path = sub.isEmpty() ? m_tmp.path() : QDir(m_tmp.path()).filePath(sub);
        QDir().mkpath(m_path);
        Paths::setProgramDir(m_path);
        DelUtls();
    }
    ~PrgDir()
    {
        Paths::setProgramDir(tltest::programDir());
        DelUtls();
    }
    PrgDir(const PrgDir&) = delete;
    PrgDir& operator=(const PrgDir&) = delete;

    const QString& path() const { return m_path; }
    QString file(const QString& name) const { return QDir(m_path).filePath(name); }

    // Copies a test module from the test folder in as `name`, with its behaviour lines.
    QString addDrv(const QString& module, const QString& name, const QStringList& cfg = {}) const
    {
        const QString dst = file(name);
        EXPECT_TRUE(QFile::copy(QDir(tltest::testBinDir()).filePath(module), dst)) << module.toStdString();
        writeCfg(name, cfg);
        return dst;
    }
    void writeCfg(const QString& name, const QStringList& cfg) const
    {
        tltest::writeBytes(file(name) + QStringLiteral(".cfg"), cfg.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    // Copies one of our libraries from the real program folder in (the working-folder
    // library gives the folder's program its working folder).
    QString addLib(const QString& file) const
    {
        const QString dst = this->file(file);
        EXPECT_TRUE(QFile::copy(QDir(tltest::programDir()).filePath(file), dst)) << file.toStdString();
        return dst;
    }
    QString addFile(const QString& name, const QByteArray& bytes = "x") const
    {
        tltest::writeBytes(file(name), bytes);
        return file(name);
    }
    // The calls the driver file `name` received, one per line.
    QStringList log(const QString& name) const
    {
        return QString::fromUtf8(tltest::readBytes(file(name) + QStringLiteral(".log")))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void clearLog(const QString& name) const { QFile::remove(file(name) + QStringLiteral(".log")); }

private:
    QTemporaryDir m_tmp;
    QString m_path;
};

// The log lines from the first one that starts with `from`.
inline QStringList after(const QStringList& log, const QString& from)
{
    for (qsizetype i = 0; i < log.size(); ++i)
        if (log[i].startsWith(from)) return log.mid(i);
    return {};
}

// Page entries as "type=text" joined by commas.
inline QString entsText(const QList<CPpdEnt>& ents)
{
    QStringList parts;
    for (const CPpdEnt& e : ents) parts << QStringLiteral("%1=%2").arg(e.m_nTyp).arg(e.m_sTxt);
    return parts.join(QLatin1Char(','));
}

// The windows a driver run sends to, pointed at one test window for the scope's lifetime (no
// abort pending); made after the window, ended after the driver.
class DrvWndsScp {
public:
    explicit DrvWndsScp(QObject* wnd)
    {
        StDrvTrgtWnd(wnd);
        StDrvStsWnd(wnd);
        StDrvAbrtFlg(0);
    }
    ~DrvWndsScp()
    {
        StDrvTrgtWnd(nullptr);
        StDrvStsWnd(nullptr);
        StDrvAbrtFlg(0);
    }
    DrvWndsScp(const DrvWndsScp&) = delete;
    DrvWndsScp& operator=(const DrvWndsScp&) = delete;
};

inline bool waitFor(const std::function<bool()>& done, int ms = 10000) { return tltest::pumpUntil(done, ms); }

// Pumps events until the driver's run thread has ended and the run's end marker ("end") reached
// the test window's log.
inline bool waitRunEnd(const tltest::EvLog& log, int ms = 10000)
{
    return tltest::pumpUntil([&log] { return GlblSt::DrvRunDnFlg == 1 && log.all().contains(QStringLiteral("end")); }, ms);
}

}  // namespace drvtest
