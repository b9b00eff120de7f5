#pragma once
// The grid's part of the business logic that the result-set factory and the store answer as
// they stand. The captions, the field-tag menu, the mail, the use counts and the options sheet
// belong to the business logic: the program's adapter implements them over it, and a view
// that is handed none runs on CGrdBusQuietAdp, where they answer "none".
#include "CGrdBusSvc.h"

class CTLGridView;

class CGrdBusAdp : public CGrdBusSvc {
public:
    explicit CGrdBusAdp(CTLGridView& vw) : m_vw(vw) {}

    CGrdRwTbl* GtTLGrdDBPtr() override;
    int GtKwdDtaPtr(CKwdDta*& kwd) override;
    int GtCurrGridDbRecCnt() override;
    void RfrsGrdVw(int frc) override;
    // The store's record history and change tracking.
    int UpdRecrtStsInTlDb(int row) override;
    void StSvdResMdfdFlg(int flg) override;
    void StMdfdRecInfo(int recNo, int row, const QString& pth, int rmvd) override;

protected:
    CTLGridView& m_vw;
};

class CGrdBusQuietAdp : public CGrdBusAdp {
public:
    using CGrdBusAdp::CGrdBusAdp;

    int GtFldUiSts(int col, QString& cptn, int& tgId) override;
    int ShTmpMnu(int, QWidget*, int, int) override { return 0; }
    QString GtSelTgTxt() override { return {}; }
    int GtSelTgId() override { return 0; }
    int GtTgIdByNm(const QString&) override { return 0; }
    int AssgnNwClmnMp(const QHash<int, int>&) override { return 0; }
    int AssgnNwClmnDtaInGrdDb(int, int) override { return 0; }
    int StFldUiSts(int, const QString&, int) override { return 0; }
    int RmvFldUiSts(int, const QString&, int) override { return 0; }
    void UpdPrcFleCntr(const QString&) override {}
    void UpdCurRsmUsrFlds(int) override {}
    void IncRcrtStsUse(const QString&) override {}
    void DecRcrtStsUse(const QString&) override {}
    void IncJbCtgUse(const QString&) override {}
    void DecJbCtgUse(const QString&) override {}
    void SndRptAsEmal2(const QString&, const QString&, const QString&, const QString&) override {}
    int RunOptSht(int, const QString&, QWidget*) override { return -1; }
};
