#pragma once
// The built program file run as a child process on a private home: its own data, config,
// cache and runtime folders, the offscreen platform, and this test process pointed at the
// same data and runtime folders so that it can talk to the program and read its files.
#include "core/AppObjs.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace tltest {

class PrgRun : public testing::Test {
protected:
    // Start-up under the sanitizers on a loaded machine takes a while.
    static constexpr int kStrtMs = 90000;

    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        for (const char* sub : {"data", "config", "cache"}) ASSERT_TRUE(QDir(m_home.path()).mkpath(sub));
        ASSERT_TRUE(QDir(m_home.path()).mkdir("run"));
        QFile::setPermissions(m_home.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("HOME", m_home.path());
        m_env.insert("XDG_DATA_HOME", m_home.path() + "/data");
        m_env.insert("XDG_CONFIG_HOME", m_home.path() + "/config");
        m_env.insert("XDG_CACHE_HOME", m_home.path() + "/cache");
        m_env.insert("XDG_RUNTIME_DIR", m_home.path() + "/run");
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
        for (const char* v : kShrd) {
            m_old.append(qgetenv(v));
            qputenv(v, m_env.value(v).toUtf8());
        }
        DelUtls();
        ASSERT_TRUE(QFileInfo::exists(program()));
    }
    void TearDown() override
    {
        for (QProcess* p : m_started)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
        for (int i = 0; i < m_old.size(); ++i) qputenv(kShrd[i], m_old[i]);
        DelUtls();
    }

    static QString program() { return programDir() + "/Talentra"; }
    QString wrkDir() const { return m_home.path() + "/data/Talentra Pro/"; }
    QString cfgDir() const { return m_home.path() + "/config/"; }
    QString log() const { return QString::fromLatin1(readBytes(wrkDir() + "Talentra.log")); }

    void start(QProcess& p)
    {
        p.setProcessEnvironment(m_env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(program(), {});
        m_started.append(&p);
        ASSERT_TRUE(p.waitForStarted(10000));
    }

    static bool waitFor(const std::function<bool()>& cond, int ms = kStrtMs) { return waitUntil(cond, ms); }

    QTemporaryDir m_home;
    QProcessEnvironment m_env;

private:
    static constexpr const char* kShrd[] = {"XDG_DATA_HOME", "XDG_RUNTIME_DIR"};
    QList<QByteArray> m_old;
    QList<QProcess*> m_started;
};

}  // namespace tltest
