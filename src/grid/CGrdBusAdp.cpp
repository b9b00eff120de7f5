/*
 * Answers the grid's business-logic questions from the factory's current result set and passes
 * record-history calls on to the store accessor. A missing factory, set or store gives null, 0, -1
 * or no action.
 */
#include "CGrdBusAdp.h"

#include "CTLGridView.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CTlStrAcc.h"
#include "stores/StrObjs.h"

namespace {
CGrdDb* CurSet()
{
    const CGrddbFctry* fct = GtGrdDbFctryPtr();
    return fct ? fct->GtCurGrdDb() : nullptr;
}
}  // namespace

CGrdRwTbl* CGrdBusAdp::GtTLGrdDBPtr()
{
    const CGrdDb* db = CurSet();
    return db ? db->GtGrdDbStr() : nullptr;
}

int CGrdBusAdp::GtKwdDtaPtr(CKwdDta*& kwd)
{
    // Cleared first, so the caller sees null whenever 0 is answered.
    kwd = nullptr;
    if (const CGrdDb* db = CurSet()) kwd = db->GtKwdDta();
    return kwd ? 1 : 0;
}

int CGrdBusAdp::GtCurrGridDbRecCnt()
{
    const CGrdRwTbl* tbl = GtTLGrdDBPtr();
    return tbl ? tbl->GtRwCnt() : 0;
}

void CGrdBusAdp::RfrsGrdVw(int frc) { m_vw.RldGrdDbUsrFlds(frc); }

// Both outputs are emptied so the caller never reads a stale caption or tag id.
int CGrdBusQuietAdp::GtFldUiSts(int, QString& cptn, int& tgId)
{
    cptn.clear();
    tgId = 0;
    return 0;
}

// -1 means there is no store, apart from whatever the store itself answers.
int CGrdBusAdp::UpdRecrtStsInTlDb(int row)
{
    CTlStrAcc* str = GtTlStrAccPtr();
    return str ? str->UpdRecrtStsInTlDb(row) : -1;
}

void CGrdBusAdp::StSvdResMdfdFlg(int flg)
{
    if (CTlStrAcc* str = GtTlStrAccPtr()) str->StSvdResMdfdFlg(flg);
}

void CGrdBusAdp::StMdfdRecInfo(int recNo, int row, const QString& pth, int rmvd)
{
    if (CTlStrAcc* str = GtTlStrAccPtr()) str->StMdfdRecInfo(recNo, row, pth, rmvd);
}
