#pragma once
// The general options sheet: a modal dialog whose pages are chosen in a task panel on the
// left (links in the groups "Preferences" and "Options", each with an icon) instead of tabs,
// with OK, Cancel, Apply and Help in a column on the right. It remembers the page the user
// chose last in the settings file ("Settings"/"CurPage").
#include "COptBx.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>
#include <vector>

class CBusLgc;
class COptPg;
class COptWnds;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

class COrvuPropertySheet : public QDialog {
    Q_OBJECT
public:
    enum : int { kIdOk = 1, kIdCncl = 2, kIdApply = 12321, kIdHlp = 9, kIdTskPnl = 2001 };
    // The two link groups (string ids).
    enum : int { kGrpOpt = 61460, kGrpPrf = 61462 };
    static constexpr const char* kTtlPfx = "Talentra Options - ";
    static constexpr const char* kCurPgSctn = "Settings";
    static constexpr const char* kCurPgKey = "CurPage";
    static constexpr int kLnkCnt = 8;
    // Links 0 to 3 lie in "Preferences", 4 to 7 in "Options".
    static constexpr int kFrstOptLnk = 4;
    static constexpr int kDstStpPg = 4;

    struct CLnk {
        int strId;
        const char* cptn;
        int icnId;
    };
    // By page index.
    static const std::array<CLnk, kLnkCnt> kLnks;
    // The page index of a link's caption string id; 0 for any other id.
    static int PgOfStrId(int strId);

    COrvuPropertySheet(const QString& cptn, QWidget* prnt, int strtPg);
    ~COrvuPropertySheet() override;

    // 0 only "Preferences", 1 only "Options", 2 both.
    void StGrpFltr(int f) { m_nGrpFltr = f; }
    int GtGrpFltr() const { return m_nGrpFltr; }
    int GtMd() const { return m_nMd; }

    // Adds a page under its page index (0 to 7) before the sheet is shown. A page that is not
    // a COptPg belongs to the caller: the sheet gives it back, unparented, when it closes.
    void AddPg(QWidget* pg, int idx);
    int GtPgCnt() const { return static_cast<int>(m_Pgs.size()); }
    // The page of a page index, null when the sheet has none.
    QWidget* GtPgByIdx(int idx) const;
    // The page index of the page shown, -1 before one is.
    int GtActvIdx() const;
    QWidget* GtActvPg() const;
    // Shows the page of the page index (while the options come from the destination list,
    // Destination Setup instead); false when the sheet has no such page or the shown page
    // may not be left.
    bool StActvPg(int idx);
    int GtRmbrdPg() const { return m_nRmbrd; }
    // A click on the link with the caption string id.
    void ClkLnk(int strId);

    // Builds the task panel and shows the remembered page; once, on the first showing.
    void Init();

    void StBxFn(COptBxFn fn) { m_BxFn = std::move(fn); }
    const COptBxFn& GtBxFn() const { return m_BxFn; }
    void StWnds(COptWnds* w) { m_pWnds = w; }
    COptWnds* GtWnds() const { return m_pWnds; }
    void StBus(CBusLgc* b) { m_pBus = b; }
    CBusLgc* GtBus() const { return m_pBus; }

    QTreeWidget* TskPnl() const { return m_pTsk; }
    QPushButton* Btn(int id) const;

    // OK: the shown page is asked whether it may be left, then every made page applies, in
    // order; a page that refuses stays shown and the sheet open.
    void accept() override;
    // Cancel: every made page hears of it.
    void reject() override;
    void done(int r) override;

protected:
    void StMd(int md) { m_nMd = md; }
    virtual void OnInitDialog();
    // The buttons' commands; Help here does nothing.
    virtual void OnCommand(int /*id*/) {}
    // What Help opens for the shown page; "" (Help greyed) when nothing is there.
    virtual QString GtHlpPth() const { return {}; }
    void UpdHlpBtn();
    void showEvent(QShowEvent* e) override;

private:
    struct CEnt {
        QPointer<QWidget> w;
        COptPg* pg;
        int idx;
    };
    void BldTskPnl();
    void UpdTtl();
    // Shows the entry; chk: the shown page is asked first.
    bool ActvtEnt(std::size_t e, bool chk);
    int FndEnt(int idx) const;
    void SelLnk(int idx);
    void GvBckFrgnPgs();

    std::vector<CEnt> m_Pgs;
    int m_nCur = -1;
    int m_nGrpFltr = 2;
    int m_nMd = 1;
    int m_nRmbrd = 0;
    int m_nStrt = 0;
    bool m_bInit = false;
    COptBxFn m_BxFn;
    COptWnds* m_pWnds = nullptr;
    CBusLgc* m_pBus = nullptr;
    QTreeWidget* m_pTsk = nullptr;
    QStackedWidget* m_pStk = nullptr;
    std::array<QPushButton*, 4> m_Btns{};
};
