/*
 * The grid's adapter calls are answered by whichever business logic m_bus returns at the time of
 * the call. Every method handles a null result: it returns 0, an empty string or, for the options
 * sheet, -1, or does nothing. The tag lookup by name goes through the bus's template menu, and the
 * options sheet is run with the bus itself passed in.
 */
#include "CAppGrdSvcs.h"

#include "processing/CBusLgc.h"
#include "processing/COptSht.h"
#include "processing/CDstTplMnu.h"

int CAppGrdBus::GtFldUiSts(int col, QString& cptn, int& tgId)
{
    // The out-parameters are reset first, so with no bus the caller still reads an empty caption
    // and tag 0.
    cptn.clear();
    tgId = 0;
    CBusLgc* bus = m_bus();
    return bus ? bus->GtFldUiSts(col, cptn, tgId) : 0;
}

int CAppGrdBus::ShTmpMnu(int md, QWidget* wnd, int x, int y)
{
    CBusLgc* bus = m_bus();
    return bus ? bus->ShTmpMnu(md, wnd, x, y) : 0;
}

QString CAppGrdBus::GtSelTgTxt()
{
    CBusLgc* bus = m_bus();
    return bus ? bus->GtSelTgTxt() : QString();
}

int CAppGrdBus::GtSelTgId()
{
    CBusLgc* bus = m_bus();
    return bus ? bus->GtSelTgId() : 0;
}

int CAppGrdBus::GtTgIdByNm(const QString& nm)
{
    CBusLgc* bus = m_bus();
    const CDstTplMnu* mnu = bus ? bus->GtDstTplMnu() : nullptr;
    return mnu ? mnu->GtTgId(nm) : 0;
}

int CAppGrdBus::AssgnNwClmnMp(const QHash<int, int>& mp)
{
    CBusLgc* bus = m_bus();
    if (!bus) return 0;
    // The grid hands over a QHash but the bus takes a QMap, so the pairs are copied and come out
    // ordered by key.
    QMap<int, int> m;
    for (auto it = mp.cbegin(); it != mp.cend(); ++it) m.insert(it.key(), it.value());
    return bus->AssgnNwClmnMp(m);
}

int CAppGrdBus::AssgnNwClmnDtaInGrdDb(int col, int tgId)
{
    CBusLgc* bus = m_bus();
    QString txt;
    // The grid's interface carries only the column and tag; the bus call's other arguments are
    // fixed at -1, an empty text and 0.
    return bus ? bus->AssgnNwClmnDtaInGrdDb(-1, col, txt, tgId, 0) : 0;
}

int CAppGrdBus::StFldUiSts(int col, const QString& cptn, int tgId)
{
    CBusLgc* bus = m_bus();
    return bus ? bus->StFldUiSts(col, cptn, tgId) : 0;
}

int CAppGrdBus::RmvFldUiSts(int col, const QString& cptn, int tgId)
{
    CBusLgc* bus = m_bus();
    return bus ? bus->RmvFldUiSts(col, cptn, tgId) : 0;
}

void CAppGrdBus::UpdPrcFleCntr(const QString& sel)
{
    if (CBusLgc* bus = m_bus()) bus->UpdPrcFleCntr(sel);
}

void CAppGrdBus::UpdCurRsmUsrFlds(int row)
{
    if (CBusLgc* bus = m_bus()) bus->UpdCurRsmUsrFlds(row);
}

void CAppGrdBus::IncRcrtStsUse(const QString& sts)
{
    if (CBusLgc* bus = m_bus()) bus->IncRcrtStsUse(sts);
}

void CAppGrdBus::DecRcrtStsUse(const QString& sts)
{
    if (CBusLgc* bus = m_bus()) bus->DecRcrtStsUse(sts);
}

void CAppGrdBus::IncJbCtgUse(const QString& ctg)
{
    if (CBusLgc* bus = m_bus()) bus->IncJbCtgUse(ctg);
}

void CAppGrdBus::DecJbCtgUse(const QString& ctg)
{
    if (CBusLgc* bus = m_bus()) bus->DecJbCtgUse(ctg);
}

void CAppGrdBus::SndRptAsEmal2(const QString& to, const QString& att, const QString& sbj, const QString& bdy)
{
    if (CBusLgc* bus = m_bus()) bus->SndRptAsEmal2(to, att, sbj, bdy);
}

int CAppGrdBus::RunOptSht(int md, const QString& cptn, QWidget* prnt)
{
    CBusLgc* bus = m_bus();
    COptSht* sht = bus ? bus->GtOptSht() : nullptr;
    // -1 tells the caller there was no bus or no sheet to run, apart from any result RunSht
    // returns.
    return sht ? sht->RunSht(*bus, md, cptn, prnt, nullptr) : -1;
}
