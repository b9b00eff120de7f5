/*
 * Keeps the shared texts in one lazily built struct behind a single mutex, each with a setter and
 * getter that go through one pair of helpers taking a pointer to the member. The flags and
 * counters are the header's atomics, read and written directly without the mutex. Rst puts every
 * value back to its load state.
 */
#include "GlblSt.h"

#include <mutex>

namespace {

struct Texts {
    std::mutex mutex;
    QString svdSrchResNme;
    QString kwdStr;
    QString trnCpyPth;
    QString ctgPgBkp;
    QString lstBrwsdFldr;
};

Texts& texts()
{
    // Built on the first call, so the texts exist for any caller, even during static
    // initialisation.
    static Texts t;
    return t;
}

// The value is moved in under the lock, so a reader never sees a half-written text.
void setText(QString Texts::*member, QString value)
{
    Texts& t = texts();
    std::lock_guard lock(t.mutex);
    t.*member = std::move(value);
}

QString getText(QString Texts::*member)
{
    Texts& t = texts();
    std::lock_guard lock(t.mutex);
    return t.*member;
}

}  // namespace

void StSvdSrchResNme(QString name) { setText(&Texts::svdSrchResNme, std::move(name)); }
QString GtSvdSrchResNme() { return getText(&Texts::svdSrchResNme); }
// Any non-empty name counts as open, even one made only of blanks.
int IsSvdSrchResOpn() { return GtSvdSrchResNme().isEmpty() ? 0 : 1; }

void StKwdStr(QString text) { setText(&Texts::kwdStr, std::move(text)); }
QString GtKwdStr() { return getText(&Texts::kwdStr); }

int ChkKwdStr()
{
    // Read, trim and write happen under one lock, so no setter slips in between: "  sales "
    // becomes "sales" and gives 1, "   " becomes "" and gives 0.
    Texts& t = texts();
    std::lock_guard lock(t.mutex);
    const QString trimmed = t.kwdStr.trimmed();
    // Written only when trimming changes it, so readers on the worker never race a no-op write.
    if (trimmed.size() != t.kwdStr.size()) t.kwdStr = trimmed;
    return trimmed.isEmpty() ? 0 : 1;
}

void StGrbSrc(int src) { GlblSt::GrbSrc = src; }
int GtGrbSrc() { return GlblSt::GrbSrc; }
void StCurrDst(int dst) { GlblSt::CurrDst = dst; }
int GtCurrDst() { return GlblSt::CurrDst; }

void IncGrdResCnt() { ++GlblSt::GrdResCnt; }
void DecGrdResCnt() { --GlblSt::GrdResCnt; }
void IncScndFlCnt() { ++GlblSt::ScndFlCnt; }
void IncPrcsdFlCnt() { ++GlblSt::PrcsdFlCnt; }

void StTrnCpyPth(QString path) { setText(&Texts::trnCpyPth, std::move(path)); }
QString GtTrnCpyPth() { return getText(&Texts::trnCpyPth); }
void StCtgPgBkp(QString text) { setText(&Texts::ctgPgBkp, std::move(text)); }
QString GtCtgPgBkp() { return getText(&Texts::ctgPgBkp); }
void StLstBrwsdFldr(QString path) { setText(&Texts::lstBrwsdFldr, std::move(path)); }
QString GtLstBrwsdFldr() { return getText(&Texts::lstBrwsdFldr); }

namespace GlblSt {

void Rst()
{
    // Zeroes every listed flag; those whose load value is not 0 are left out of the list and set
    // below.
    for (Flag* f : {&GrdResCnt, &ScndFlCnt, &PrcsdFlCnt, &GrbSrc, &CurrDst, &AppRunFlg, &AbrtFlg, &FldTgMnuFlg,
                    &PpdGrdFlg, &MdlDlgOpnFlg, &GrbBsyFlg, &PpdThrdBsyFlg, &GrbItmCnt, &EpnStsSnFlg, &EmlFldrItmFlg,
                    &PpdSnglFlg, &PpdFlRunFlg, &PpdBlkFlg, &PpdItmFlg,
                    &TrnBsyFlg, &TrnAbrtFlg, &TrnRsltFlg, &KwdColFlg, &SvdResLdFlg, &NwRsFlg, &RsltsAvlFlg, &AutoSrcTrckFlg,
                    &RsPrpdFlg, &RunKnd, &FrstPlcmntFlg, &NvgBsyFlg, &PrvwShwnFlg, &GrdHddnFlg, &HddnAsRowFlg,
                    &PopupRw, &TrckThrdRunFlg, &WtchThrdAlvFlg, &GrbHndOvrFlg, &EmlSrcHitFlg, &NoVldtFlg,
                    &FrstRecFlg, &DrctTrnIdx, &DrctTrnTtl, &AccmKwdFlg, &ShwnRecStsKnd, &ShwnRecFlTyp, &LdAbrtFlg,
                    &OptsFrmDstFlg, &OptShwChc, &HtWrdChgdFlg, &JbHltClr, &JbHltFlg, &JbIncAltKwds, &JbEntrQlfdJb,
                    &KwdHltClr, &KwdHltFlg, &KwdIncOccr, &KwdIncAltKwds, &KwdEntrMtchng, &SelTxtGrbFlg, &ExpItmCnt, &PpdThrdStrtdFlg,
                    &CurDstDrvIdx, &PrvFndCnt, &SrchTrmCnt, &EdtOpnFlg, &WhlRwFlg, &PrvwStpFlg})
        *f = 0;
    // The header starts these at 1, 3, -1 and -1; the window value is a wider atomic, so it is set
    // apart from the list.
    DrvRunDnFlg = 1;
    GrdTxtSz = 3;
    LstClkRw = -1;
    LstClkCol = -1;
    TrgtWnd = 0;
    StSvdSrchResNme({});
    StKwdStr({});
    StTrnCpyPth({});
    StCtgPgBkp({});
    StLstBrwsdFldr({});
}

}  // namespace GlblSt
