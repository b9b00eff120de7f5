#pragma once
// What the option-sheet tests share: a working folder without settings or list files at the
// start of each test (as a new user's), recorded message boxes, the windows as a fake, and
// an answerer for the modal name-entry dialog.
#include "options/CNmDlg.h"
#include "options/COptWnds.h"
#include "options/CSlyOptionsSheet.h"

#include "controls/CLblStatic.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "processing/CBusLgc.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace opttest {

inline QString wrk(const QString& name) { return Paths::join(GtUtls()->GtWrkDir(), name); }

// Every file of the working folder with its bytes.
inline QMap<QString, QByteArray> snpsht()
{
    QMap<QString, QByteArray> out;
    const QDir d(GtUtls()->GtWrkDir());
    for (const QString& f : d.entryList(QDir::Files)) out.insert(f, tltest::readBytes(d.filePath(f)));
    return out;
}

// A settings value as stored, "<absent>" for a missing key.
inline QString ini(const char* sctn, const char* key)
{
    const QString absent = QStringLiteral("<absent>");
    return IniFile(GtUtls()->GtSttngsIniPth()).readString(QString::fromLatin1(sctn), QString::fromLatin1(key), absent);
}

inline void stIni(const char* sctn, const char* key, const QString& val)
{
    CUtls::WrtIniStr(QString::fromLatin1(sctn), QString::fromLatin1(key), val, GtUtls()->GtSttngsIniPth());
}

// A click on a page's clickable label, as the label reports it.
inline void clkLbl(QWidget& pg, int id)
{
    auto* l = pg.findChild<CLblStatic*>(QString::number(id));
    ASSERT_NE(l, nullptr) << id;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(l, &press);
}

struct FakeWnds : COptWnds {
    bool autoSrc = true;
    QStringList l;
    bool IsAutoSrcAvl() const override { return autoSrc; }
    void RldDstItmMnNTb() override { l << QStringLiteral("reload dst"); }
    void RstUsrHdngs() override { l << QStringLiteral("reset headings"); }
    bool tl = true;
    bool mn = true;
    bool HsTlDlg() const override { return tl; }
    bool HsMnWnd() const override { return mn; }
    void RldGrbDstLst() override { l << QStringLiteral("reload grab bar"); }
    void StGrbDst(int n) override { l << QStringLiteral("grab bar %1").arg(n); }
    void RldDstCmb() override { l << QStringLiteral("reload combo"); }
    void SlDstCmbItm(int n) override { l << QStringLiteral("combo %1").arg(n); }
};

// Types the names into the name-entry dialogs that open while it lives, one each, and presses
// OK (an empty deque: Cancel). A refused name leaves the dialog open for the next one.
class NmAnswrr : public QObject {
public:
    explicit NmAnswrr(std::deque<QString> nms) : m_nms(std::move(nms)) { startTimer(5); }
    int opnd = 0;

protected:
    void timerEvent(QTimerEvent*) override
    {
        auto* dlg = qobject_cast<CNmDlg*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible()) return;
        if (dlg != m_last) ++opnd;
        m_last = dlg;
        if (m_nms.empty()) {
            dlg->reject();
            return;
        }
        dlg->Edt()->setText(m_nms.front());
        m_nms.pop_front();
        dlg->accept();
    }

private:
    std::deque<QString> m_nms;
    QPointer<CNmDlg> m_last;
};

// Names against the list files that keep them: accepted where the file reads the name back as
// typed, refused where it would form or join a field or record end ("\u00A3\u00A3\u00A3\u00A3" and
// "$$##$$" in the keyword-set lists, whose keyword texts begin with the name; "\u00A5\u00A5\u00A5\u00A5"
// and "##$$##" in the category list) or hold the field separator ("\u00BB" in the lists of
// name and flag).
struct NmFlRow {
    const char* what;
    QString nme;
    bool nmFlg;  // kept by "myranks.ctg", "myjobs.ctg", "srchblacklist.ctg"
    bool kwdSt;  // kept by "KeywordEx.ctg", "QvKeywordEx.ctg"
    bool ctg;    // kept by "CategoryEx.ctg"
};
inline const std::vector<NmFlRow>& nmFlRows()
{
    static const std::vector<NmFlRow> rows{
        {"a single pound inside", QStringLiteral("Offer \u00A340k+"), true, true, true},
        {"a single yen inside", QStringLiteral("Tokyo \u00A5 desk"), true, true, true},
        {"three pounds inside", QStringLiteral("A\u00A3\u00A3\u00A3B"), true, true, true},
        {"a lone yen", QStringLiteral("\u00A5"), true, true, true},
        {"yen at the start", QStringLiteral("\u00A5 desk"), true, true, true},
        {"three yen at the end", QStringLiteral("Pay \u00A5\u00A5\u00A5"), true, true, true},
        {"a lone pound joins a keyword end", QStringLiteral("\u00A3"), true, false, true},
        {"pound at the start joins the end before it", QStringLiteral("\u00A3" "40k offer"), true, false, true},
        {"pound at the end joins the end after it", QStringLiteral("Pay in \u00A3"), true, false, true},
        {"four pounds form a keyword end", QStringLiteral("A\u00A3\u00A3\u00A3\u00A3" "B"), true, false, true},
        {"four yen form a category end", QStringLiteral("A\u00A5\u00A5\u00A5\u00A5" "B"), true, true, false},
        {"four yen at the end", QStringLiteral("Yen\u00A5\u00A5\u00A5\u00A5"), true, true, false},
        {"keyword record end", QStringLiteral("a$$##$$b"), true, false, true},
        {"category record end", QStringLiteral("a##$$##b"), true, true, false},
        {"name and flag separator", QStringLiteral("Sales\u00BBLead"), false, true, true},
    };
    return rows;
}

class OptFx : public testing::Test {
protected:
    void SetUp() override
    {
        QDir d(GtUtls()->GtWrkDir());
        d.mkpath(QStringLiteral("."));
        for (const QString& f : d.entryList(QDir::Files)) d.remove(f);
        for (const QString& f : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) QDir(d.filePath(f)).removeRecursively();
        GlblSt::OptShwChc = 2;
        GlblSt::OptsFrmDstFlg = 0;
        GlblSt::HtWrdChgdFlg = 0;
        GlblSt::MdlDlgOpnFlg = 0;
        bxs.clear();
    }
    void TearDown() override { GlblSt::OptsFrmDstFlg = 0; }

    // The sheet of the mode, made as the runner makes it, at the remembered page; shw: shown
    // on the screen (made as it shows), else only made.
    std::unique_ptr<CSlyOptionsSheet> Sht(int md = 1, int curPg = -1, bool shw = false)
    {
        if (curPg >= 0) stIni("Settings", "CurPage", QString::number(curPg));
        auto s = std::make_unique<CSlyOptionsSheet>(md, QStringLiteral("Talentra - Setup Keywords"), nullptr, 0);
        s->StBus(&bus);
        s->StWnds(&wnds);
        s->StBxFn(bxFn());
        if (shw) s->show();
        else s->Init();
        return s;
    }
    COptBxFn bxFn()
    {
        return [this](QWidget*, QMessageBox::Icon icn, const QString& cptn, const QString& txt, QMessageBox::StandardButtons) {
            bxs << txt;
            icns.push_back(icn);
            cptns << cptn;
            return int(QMessageBox::Ok);
        };
    }

    CBusLgc bus;
    FakeWnds wnds;
    QStringList bxs;
    QStringList cptns;
    std::vector<QMessageBox::Icon> icns;
};

}  // namespace opttest
