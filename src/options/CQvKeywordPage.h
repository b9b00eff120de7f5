#pragma once
// The "Advanced Keywords" page (dialog 110): a page of the options sheet that carries a
// second, tabbed sheet, so that the keyword pages (Keyword Setup, Job, Alternate Keywords)
// stand as tabs inside one page. It passes OK, Apply and activation on to the tabs made so
// far and opens the help topic of the tab shown.
#include "COptPg.h"

#include <QPointer>
#include <QTabWidget>

class CQvKeywordPage;

// The nested sheet: a page is made the first time its tab shows.
class CQvPropertySheet : public QTabWidget {
    Q_OBJECT
public:
    explicit CQvPropertySheet(QWidget* prnt = nullptr);
    ~CQvPropertySheet() override;

    void StOwnr(CQvKeywordPage* pg) { m_pOwnr = pg; }
    CQvKeywordPage* Ownr() const { return m_pOwnr; }

    int GtPgCnt() const { return count(); }
    COptPg* GtPg(int idx) const;
    COptPg* GtActvPg() const { return GtPg(currentIndex()); }
    int GtActvIdx() const { return currentIndex(); }
    // Makes and activates the page shown, once the owner page is made.
    void ShActvPg();

private:
    QPointer<CQvKeywordPage> m_pOwnr;
};

class CQvKeywordPage : public COptPg {
    Q_OBJECT
public:
    static constexpr int kIdHlp = 57670;   // the Help command
    static constexpr int kW = 314;          // template units
    static constexpr int kH = 245;

    explicit CQvKeywordPage(QWidget* prnt = nullptr);
    ~CQvKeywordPage() override;

    // The help topic of a tab: 0 Keyword Setup, 1 Job, 2 Alternate Keywords, else none.
    static QString HlpTpc(int idx);

    CQvPropertySheet* NstdSht() const { return m_pNstd; }
    void AddPg(COptPg* pg);
    // Opens the help topic of the tab shown; 1 when it was handed over.
    int OnHlp();

    void OnSetActive() override;
    bool OnKillActive() override;
    // Every tab made applies, in order; a tab that refuses is shown and refuses the OK.
    bool OnApply() override;

protected:
    void OnInitDialog() override;
    void OnCmd(int id) override;

private:
    CQvPropertySheet* m_pNstd;
};
