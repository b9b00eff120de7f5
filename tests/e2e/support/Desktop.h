#pragma once
// A private desktop: a virtual X server on a display no one else uses, a window manager on
// it and the harness's own connection. Everything it starts ends with it, in reverse order.
#include "ChildProcess.h"
#include "XClient.h"

#include <QSize>
#include <QString>

#include <memory>

namespace e2e {

class Desktop {
public:
    struct Options {
        QSize screen{1280, 1024};
        QString logDir;                 // the X server's and window manager's output go here
        QProcessEnvironment env;        // the window manager's environment (private HOME)
    };

    Desktop() = default;
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Starts the X server and the window manager and waits until the window manager owns
    // the screen. False with errorString() when anything failed; what did start is stopped
    // by the destructor.
    bool start(const Options& opts);
    void stop();

    QString display() const { return m_display; }  // ":N"
    XClient& x() { return *m_x; }
    QString errorString() const { return m_err; }
    // True while the X server and the window manager still run.
    bool healthy();

private:
    bool startServer(const Options& opts);
    bool startWindowManager(const Options& opts);

    ChildProcess m_server;
    ChildProcess m_wm;
    std::unique_ptr<XClient> m_x;
    QString m_display;
    QString m_err;
};

}  // namespace e2e
