#pragma once
// The wait cursor for the length of a scope; nothing without a graphical application.
#include <QGuiApplication>

class CGrdWtCrsr {
public:
    CGrdWtCrsr() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_on) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CGrdWtCrsr()
    {
        if (m_on) QGuiApplication::restoreOverrideCursor();
    }
    CGrdWtCrsr(const CGrdWtCrsr&) = delete;
    CGrdWtCrsr& operator=(const CGrdWtCrsr&) = delete;

private:
    bool m_on;
};

// A process-wide flag set for the length of a scope (a modal dialog is open).
template <class Flag>
class CFlgScp {
public:
    explicit CFlgScp(Flag& flg) : m_flg(flg) { m_flg = 1; }
    ~CFlgScp() { m_flg = 0; }
    CFlgScp(const CFlgScp&) = delete;
    CFlgScp& operator=(const CFlgScp&) = delete;

private:
    Flag& m_flg;
};
