#pragma once
// The business logic's part for the grid, taken from the result-set factory and the
// business logic as they stand, until the business logic takes the role itself.
#include "CGrdBusSvc.h"

class CTLGridView;

class CGrdBusAdp : public CGrdBusSvc {
public:
    explicit CGrdBusAdp(CTLGridView& vw) : m_vw(vw) {}

    CGrdRwTbl* GtTLGrdDBPtr() override;
    int GtKwdDtaPtr(CKwdDta*& kwd) override;
    int GtCurrGridDbRecCnt() override;
    void RfrsGrdVw(int frc) override;
    // The captions live with the business logic, which this layer cannot reach: none.
    int GtFldUiSts(int col, QString& cptn, int& tgId) override;
    // No field-tag menu reaches the grid yet: nothing is built, nothing chosen.
    int ShTmpMnu(int, QWidget*, int, int) override { return 0; }
    int GtTgIdByNm(const QString&) override { return 0; }
    int AssgnNwClmnMp(const QHash<int, int>&) override { return 0; }

private:
    CTLGridView& m_vw;
};
