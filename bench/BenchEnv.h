#pragma once
// What a benchmark of the program's own objects needs around it: a Qt application object,
// a private user (HOME and the XDG data folder) in a temporary folder, the program folder of
// the build, the process-wide state reset and the log kept in the private folder.
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>

class BenchEnv {
public:
    BenchEnv()
    {
        setenv("XDG_DATA_HOME", qPrintable(home.path()), 1);
        setenv("HOME", qPrintable(home.path()), 1);
        Paths::setProgramDir(QStringLiteral(TL_PROGRAM_DIR));
        StLgFlPth(home.filePath(QStringLiteral("bench.log")));
        GlblSt::Rst();
    }
    BenchEnv(const BenchEnv&) = delete;
    BenchEnv& operator=(const BenchEnv&) = delete;

    QString dir() const { return home.path(); }

private:
    int m_argc = 1;
    char m_arg0[6] = "bench";
    char* m_argv[2] = {m_arg0, nullptr};
    QCoreApplication m_app{m_argc, m_argv};

public:
    QTemporaryDir home;
};
