#pragma once
// The composition root's link of the result grid to the business logic: user-column captions,
// the field-tag menu, mail, use counts, the options sheet and the found count. (The main window
// hands the grid its own way back to it.)
#include "grid/CGrdBusAdp.h"

#include <functional>

class CBusLgc;

class CAppGrdBus : public CGrdBusAdp {
public:
    // bus: the business logic at the time of the call (null while there is none).
    CAppGrdBus(CTLGridView& vw, std::function<CBusLgc*()> bus) : CGrdBusAdp(vw), m_bus(std::move(bus)) {}

    int GtFldUiSts(int col, QString& cptn, int& tgId) override;
    int ShTmpMnu(int md, QWidget* wnd, int x, int y) override;
    QString GtSelTgTxt() override;
    int GtSelTgId() override;
    int GtTgIdByNm(const QString& nm) override;
    int AssgnNwClmnMp(const QHash<int, int>& mp) override;
    int AssgnNwClmnDtaInGrdDb(int col, int tgId) override;
    int StFldUiSts(int col, const QString& cptn, int tgId) override;
    int RmvFldUiSts(int col, const QString& cptn, int tgId) override;
    void UpdPrcFleCntr(const QString& sel) override;
    void UpdCurRsmUsrFlds(int row) override;
    void IncRcrtStsUse(const QString& sts) override;
    void DecRcrtStsUse(const QString& sts) override;
    void IncJbCtgUse(const QString& ctg) override;
    void DecJbCtgUse(const QString& ctg) override;
    void SndRptAsEmal2(const QString& to, const QString& att, const QString& sbj, const QString& bdy) override;
    int RunOptSht(int md, const QString& cptn, QWidget* prnt) override;

private:
    std::function<CBusLgc*()> m_bus;
};
