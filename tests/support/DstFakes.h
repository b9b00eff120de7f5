#pragma once
// A driver that loads nothing and the selected destination options with the business
// logic's folder list in memory: the destination lists' tests build on them.
#include "core/plugins/CDriver.h"
#include "processing/CDstLstBldr.h"

#include <QSet>
#include <QStringList>

namespace tltest {

class FakeDrv : public CDriver {
public:
    FakeDrv(int knd, const QString& lnk, const QString& fl = {}, int cap = 0)
    {
        StKnd(knd);
        StLnkNme(lnk);
        StFlNme(fl);
        StTtl(lnk + QStringLiteral(" title"));
        StSpprtOpts(cap);
    }
    int PreLoad(const QString&) override { return -1; }
    int Load(const QString&) override { return 1; }
    int IsSrc() override { return GtKnd() != kPrd; }
    int IsDst() override { return GtKnd() == kPrd; }
    int Prpr() override { return 1; }
    int Unld() override { return 1; }
};

class FakeOpts : public CDstOpts {
public:
    QSet<QString> sel;
    QStringList fldrs;
    int GtSelDstOptCnt() const override { return int(sel.size()); }
    void LdSelDstOpts() override {}
    int IsSelDstOpt(const QString& opt) const override { return sel.contains(opt) ? 1 : 0; }
    void ClrDstFldrs() override { fldrs.clear(); }
    void AddDstFldr(const QString& f) override { fldrs << f; }
};

}  // namespace tltest
