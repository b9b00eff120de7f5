#pragma once
// What the result grid and its view need of the business logic and of the stores behind it,
// under the business logic's own names so that it can take this role itself. CGrdBusAdp
// answers the parts the result-set factory and the store hold; the program's adapter adds the
// business logic, CGrdBusQuietAdp answers "none" for a view that is handed nothing; tests hand
// in a fake.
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
    // After 0 the chosen field name and tag id are read back (empty and 0 when dismissed).
    virtual int ShTmpMnu(int md, QWidget* wnd, int x, int y) = 0;
    virtual QString GtSelTgTxt() = 0;
    virtual int GtSelTgId() = 0;
    virtual int GtTgIdByNm(const QString& nm) = 0;
    // Refills the user columns from the column -> tag id map.
    virtual int AssgnNwClmnMp(const QHash<int, int>& mp) = 0;
    // Fills the column's cell of every row from the mapped destination field.
    virtual int AssgnNwClmnDtaInGrdDb(int col, int tgId) = 0;
    // Records or removes the caption of a user column.
    virtual int StFldUiSts(int col, const QString& cptn, int tgId) = 0;
    virtual int RmvFldUiSts(int col, const QString& cptn, int tgId) = 0;

    // ---- What the row commands change beside the row table ------------------------------
    // The found count of the main window with the selection text behind it.
    virtual void UpdPrcFleCntr(const QString& sel) = 0;
    // The row's user columns again from their mapped fields.
    virtual void UpdCurRsmUsrFlds(int row) = 0;
    // Use counts of recruitment statuses and job categories.
    virtual void IncRcrtStsUse(const QString& sts) = 0;
    virtual void DecRcrtStsUse(const QString& sts) = 0;
    virtual void IncJbCtgUse(const QString& ctg) = 0;
    virtual void DecJbCtgUse(const QString& ctg) = 0;
    // Prepares a mail in the user's mail program.
    virtual void SndRptAsEmal2(const QString& to, const QString& att, const QString& sbj, const QString& bdy) = 0;
    // Runs the options sheet modally in a mode: 1 OK, 0 cancelled, -1 there is no sheet.
    virtual int RunOptSht(int md, const QString& cptn, QWidget* prnt) = 0;

    // ---- The record history and the change tracking of an open saved set ------------------
    // Writes the row's status into its contact's history.
    virtual int UpdRecrtStsInTlDb(int row) = 0;
    virtual void StSvdResMdfdFlg(int flg) = 0;
    // A row of the open saved set changed (rmvd 1: it left the grid).
    virtual void StMdfdRecInfo(int recNo, int row, const QString& pth, int rmvd) = 0;
};
