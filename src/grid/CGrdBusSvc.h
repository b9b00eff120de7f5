#pragma once
// What the result grid and its view need of the business logic, under the business logic's
// own names so that it can take this role itself. Until then CGrdBusAdp stands in for it
// over the result-set factory; tests hand in a fake.
#include <QHash>
#include <QString>

class CGrdRwTbl;
class CKwdDta;
class QWidget;

class CGrdBusSvc {
public:
    virtual ~CGrdBusSvc() = default;
    // The current row table; null when there is no current result set.
    virtual CGrdRwTbl* GtTLGrdDBPtr() = 0;
    // The current keyword data through the out pointer (null first); 1 when it exists.
    virtual int GtKwdDtaPtr(CKwdDta*& kwd) = 0;
    // Rows of the current row table, 0 when there is none.
    virtual int GtCurrGridDbRecCnt() = 0;
    // Has the grid view reload its user columns (CTLGridView::RldGrdDbUsrFlds).
    virtual void RfrsGrdVw(int frc) = 0;
    // The caption and destination tag id recorded for a user column (28-35).
    virtual int GtFldUiSts(int col, QString& cptn, int& tgId) = 0;
    // The destination field-tag menu: 2 builds it, 1 refreshes, 0 shows it, 3 destroys it.
    virtual int ShTmpMnu(int md, QWidget* wnd, int x, int y) = 0;
    virtual int GtTgIdByNm(const QString& nm) = 0;
    // Refills the user columns from the column -> tag id map.
    virtual int AssgnNwClmnMp(const QHash<int, int>& mp) = 0;
};
