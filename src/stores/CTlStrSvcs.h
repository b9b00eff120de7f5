#pragma once
// What the store database object needs of the subsystems above it. The business logic, the
// main window and the saved-set writer implement these and hand them to CTlStrAcc, so the
// store builds and is tested without them.
#include <QString>

class CGrdDbStr;
class CKwdDta;
class CMlDbStr;
class QWidget;

// The current result set, as the business logic holds it.
class CTlStrBusSvc {
public:
    virtual ~CTlStrBusSvc() = default;
    // The current row table; null when there is none.
    virtual CGrdDbStr* GtTLGrdDBPtr() = 0;
    // The row table, mail store and keyword data of the current set together; 1 when all
    // three exist.
    virtual int GtAllGrdDBNKwdDtaPtrs(CGrdDbStr*& rws, CMlDbStr*& ml, CKwdDta*& kwd) = 0;
    // The comments of a grid row (selector 0: from the result set's mail store).
    virtual QString GtCmtRResByIdx(int row, int sel) = 0;
    // The current result set takes the name it was saved under.
    virtual void SvCurRsFlNme(const QString& name) = 0;
};

// The windows the store speaks to.
class CTlStrWndSvc {
public:
    virtual ~CTlStrWndSvc() = default;
    // Asks whether a saved set of the same name is to be replaced; 1 for Yes.
    virtual int AskRplc(QWidget* owner) = 0;
    // Shows the name of the open saved set in the main window's title.
    virtual void StMnFrmTtl(const QString& name) = 0;
};

// Writing the rows of a saved result set (the saved-set operations of the store).
class CTlStrSvdRsSvc {
public:
    virtual ~CTlStrSvdRsSvc() = default;
    // Stores every row of the current result set under the GUID; 1 when all were stored.
    virtual int InsRecInStor(const QString& guid) = 0;
    // Rewrites the stored rows of the saved set of that name from the current grid; 1 done.
    virtual int UpdSvdSrchRes(const QString& name) = 0;
};
