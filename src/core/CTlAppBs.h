#pragma once
// What every layer may reach of the application object without pulling the windows in: the
// application-wide objects, each made on its first request and deleted in the order of
// AppObj; the framework profile in the registry; the splash of this start. The application
// object (CTalentraApp, the composition root) is one of these; a program that has none (the
// tests of single layers) gets a default one.
#include "AppObjs.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>

class CSplashWnd;

class CTlAppBs : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kToolDlgCls = "TalentraToolDlgClass";
    static constexpr const char* kMnFrmCls = "TalentraProClass";
    static constexpr const char* kPrvInstTtl = "Talentra Pro";
    static constexpr const char* kRgstryKy = "Local AppWizard-Generated Applications";
    static constexpr const char* kPrflApp = "Talentra";

    // Every object is null; the new one becomes the current one until it goes.
    CTlAppBs();
    ~CTlAppBs() override;
    CTlAppBs(const CTlAppBs&) = delete;
    CTlAppBs& operator=(const CTlAppBs&) = delete;

    // The one gate of shut-down: the first call ends the message loop (exit code 0) and
    // answers 1; every later call answers 0. From then on every window accepts its close.
    int EndLp();
    bool IsClsng() const { return m_bClsng; }

    // ---- Application-wide objects -----------------------------------------------------------
    // The object of that kind, made under the objects' lock on its first request (a
    // constructor may request other objects). A constructor's exception reaches the caller and
    // leaves the slot empty.
    template <class T>
    T* GtObj();
    // Deletes one object; the next request makes a new one.
    void DelObj(AppObj slot);
    // Deletes every object, in the order of AppObj.
    void DelObjs();

    // ---- Framework profile ------------------------------------------------------------------
    void StRgstryKy(const QString& key);
    // Reads the recent-file list of at most n entries.
    void LdStdPrflSttngs(int n);
    QString GtPrflStr(const QString& section, const QString& entry, const QString& def = {}) const;
    int WrtPrflStr(const QString& section, const QString& entry, const QString& value) const;
    QString GtPrflKy(const QString& section) const;
    const QStringList& GtRcntFls() const { return m_rcntFls; }

    // ---- Splash -------------------------------------------------------------------------------
    void StSplshEnbld(int flg) { m_nSplshEnbld = flg; }
    int GtSplshEnbld() const { return m_nSplshEnbld; }
    CSplashWnd* GtCurSplsh() const { return m_pSplsh.get(); }
    void StCurSplsh(std::unique_ptr<CSplashWnd> splsh);
    // Drops the current splash (its window is gone).
    void DelCurSplsh();

protected:
    bool m_bClsng = false;

private:
    std::recursive_mutex m_objMtx;
    // Each slot owns an object of the kind kAppObjOf names.
    std::array<std::shared_ptr<void>, std::size_t(AppObj::kCnt)> m_objs;

    QString m_rgstryKy;
    QStringList m_rcntFls;

    int m_nSplshEnbld = 0;
    std::unique_ptr<CSplashWnd> m_pSplsh;

    CTlAppBs* m_pPrv = nullptr;
};

// The current application object's base; a default one when the program has none.
CTlAppBs* TlAppBs();

template <class T>
T* CTlAppBs::GtObj()
{
    static_assert(kAppObjOf<T> != AppObj::kCnt, "not an application-wide object");
    std::lock_guard lock(m_objMtx);
    std::shared_ptr<void>& slot = m_objs[std::size_t(kAppObjOf<T>)];
    if (!slot) slot = std::make_shared<T>();
    return static_cast<T*>(slot.get());
}
