// The field-tag menu shown for the business logic: the command id of the item chosen, 0 when
// the menu is dismissed or there is none.
#include "app/CAppVws.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Sends the keys to the menu once it shows.
void keysWhenShown(QMenu& m, const QList<Qt::Key>& keys)
{
    auto* t = new QTimer(&m);
    QObject::connect(t, &QTimer::timeout, &m, [&m, t, keys] {
        if (!m.isVisible()) return;
        t->stop();
        for (const Qt::Key k : keys) QTest::keyClick(&m, k);
    });
    t->start(10);
}

}  // namespace

TEST(CAppVws, TheMenuAnswersTheChosenItemsIdAndZeroWhenDismissed)
{
    CAppVws vws;
    EXPECT_EQ(vws.TrckPpMnu(0, nullptr, 10, 10), 0) << "no menu";

    struct Case {
        const char* name;
        QList<Qt::Key> keys;
        int id;
    };
    const Case cases[] = {
        {"the second item", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 1601},
        {"dismissed", {Qt::Key_Escape}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMenu m;
        m.addAction(QStringLiteral("Ignore"))->setData(1600);
        m.addAction(QStringLiteral("Skills"))->setData(1601);
        keysWhenShown(m, c.keys);
        EXPECT_EQ(vws.TrckPpMnu(reinterpret_cast<std::uintptr_t>(&m), nullptr, 10, 10), c.id);
    }
}
