#pragma once
// The fixtures of the tests that drive a store database object of their own: the store's
// tests and the saved-results dialogs' tests.
#include "TestSupport.h"
#include "TlStrFakes.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tlstrfake {

// A store in a temporary folder with the fake business logic and windows (Wnd) and a log of
// its own; no saved set open, no keywords, and no database made yet (mkDb makes it).
template <class Wnd = FakeWnd>
class StoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        StLgFlPth(dir.filePath(QStringLiteral("Talentra.log")));
        GlblSt::Rst();
        StSvdSrchResNme(QString());
        StKwdStr(QString());
        st.StBusSvc(&bus);
        st.StWndSvc(&wnd);
    }
    void TearDown() override
    {
        StSvdSrchResNme(QString());
        GlblSt::Rst();
        DelLgPtr();
    }

    void mkDb() { ASSERT_EQ(st.ChkNCrtTlStrDb(), 1); }
    QString lg() const { return QString::fromUtf8(tltest::readBytes(dir.filePath(QStringLiteral("Talentra.log")))); }
    // Rows of a query on the store's connection, each as the named columns' texts.
    QList<QStringList> rows(const QString& sql, const QStringList& cls, const CDbPrms& p = {}) { return QryRws(st, sql, cls, p); }

    QTemporaryDir dir;
    FakeBus bus{dir.path()};
    Wnd wnd;
    CTlStrAcc st{dir.path()};
};

// The same with the database made and the user columns' headings (28 to 35) named "Cap<n>",
// for saving and loading sets; the result sets loads left in the application's factory go
// at the end.
template <class Wnd = FakeWnd>
class SavedSetsTest : public StoreTest<Wnd> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StoreTest<Wnd>::SetUp());
        ASSERT_NO_FATAL_FAILURE(this->mkDb());
        for (int c = 28; c <= 35; ++c) this->wnd.hdngs.insert(c, QStringLiteral("Cap%1").arg(c));
    }
    void TearDown() override
    {
        CGrddbFctry* f = GtGrdDbFctryPtr();
        while (f->GtGrdDbCnt() > 0) f->DelGrdDbTmpFls(0);
        StoreTest<Wnd>::TearDown();
    }
};

}  // namespace tlstrfake
