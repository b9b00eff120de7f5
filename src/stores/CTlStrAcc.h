#pragma once
// The store database "TlStore.mdb" in the working folder: the record history of every
// contact the user has seen or changed, and the result sets saved under a name, with the
// store's own mail store "TlStoreMailDB" for the texts that do not fit a table column.
//
// The worker thread (history look-ups for new rows) and the user-interface thread (history
// updates, saves) share the one connection; each operation holds its lock for its whole run.
// Row indexes name rows of the current result set's row table.
#include "CDbAcc.h"
#include "CTlStrSvcs.h"
#include "StrObjs.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class CMlDbStr;

// Also the saved-set writer its own saves call (StSvdRsSvc hands in another for tests).
class CTlStrAcc : public CTlStrSvdRsSvc {
public:
    static constexpr int kKwdMx = 254;  // characters of the keyword text kept in the history

    // The store lives in the folder given (ending in '/'), by default the working folder.
    // Opens the store's mail database.
    explicit CTlStrAcc(QString dir = {});
    ~CTlStrAcc() override;
    CTlStrAcc(const CTlStrAcc&) = delete;
    CTlStrAcc& operator=(const CTlStrAcc&) = delete;

    // Services of the subsystems above (not owned; null until they exist).
    void StBusSvc(CTlStrBusSvc* svc) { m_Bus = svc; }
    void StWndSvc(CTlStrWndSvc* svc) { m_Wnd = svc; }
    void StSvdRsSvc(CTlStrSvdRsSvc* svc) { m_SvdRs = svc; }

    const QString& GtDbPth() const { return m_Pth; }
    // The connection; the saved-results dialogs run their list query on it under its Lck().
    CDbAcc& GtDbAcc() { return m_Db; }

    // ---- The database file --------------------------------------------------------------
    // Creates the file and its four tables; 1 when the file was created and opened, else 0.
    int CrtTlStrDb();
    // 0 when the file exists, else the result of CrtTlStrDb.
    int ChkNCrtTlStrDb();
    // 1 when the connection is open afterwards.
    int OpnTlStr();
    // 1 when an open connection was closed, 0 when it was not open.
    int ClsTlStr();
    // Brings the open database db to the store's current form: the tables of a store made
    // before its own text order take it (see the .cpp), and the record history gets its
    // contact index. What an open of the store does first; the settings import runs it on an
    // archived store before it takes the store's place. false, with the reason in why, when
    // the store is not in the current form afterwards: two names of a key that the store's
    // order reads as one (both named; found before any table changes, and that table stays as
    // it was), or a statement that failed (a database out of room, for one). whl: the whole
    // store or nothing; the first such fault ends the work.
    static bool PrpCurFrm(CDbAcc& db, QString* why = nullptr, bool whl = false);

    // ---- Record history -----------------------------------------------------------------
    // Makes sure the row's contact has a history row. 1 there or inserted; -1 no row table,
    // bad row, store not open, no contact or the insert failed; 0 exception.
    int ChkRecInTlDB(int row);
    // 1 when the row's contact has a history row; 0 none or the look-up failed; -1 no row
    // table, bad row, store not open or no contact.
    int ChkRecAlrdyVistd(int row);
    // For a row being built: copies the contact's history into row columns 1, 9, 20, 21, 48
    // and 59 and its comments into cmnts. 1 found; -1 none, no contact or store not open.
    int ChkRecAlrdyVstNUpd(QStringList& row, QString& cmnts);
    // Writes the row into its contact's history row, inserting that first when missing.
    // 1 updated; -1 no row table, bad row, store not open, no contact or the update failed.
    int UpdRecrtStsInTlDb(int row);
    // Writes every row of the current result set into its contact's history (no inserts).
    // 1 all done; -1 no row table, no rows, store not open or a statement failed.
    int UpdHstryTbl();
    // 1 when the contact's status is "Never Show - Remove from grid permanently", with its
    // stored keywords and resume path; -1 otherwise.
    int ChkRecNvrShw(const QString& frst, const QString& lst, const QString& eml, QString& kwds, QString& pth);
    // The keywords hit in the row that the keyword text does not already name, each followed
    // by the byte 0xBB; "" when there are none.
    QString GtKwdMtchd(int row, const QString& kwds);
    // The comments of the row's contact. 1 found; -1 no contact or no history row; 0 the
    // store could not be opened.
    int GtCmntsFrmHstry(const QStringList& row, QString& cmnts);

    // ---- Saved result sets --------------------------------------------------------------
    // Saves the current result set under the name (creation date: the save time as the save
    // dialog writes it, "%B %d,%Y %H:%M:%S", or ISO 8601). An existing name is replaced
    // only when the user agrees, and then its rows are rewritten too. The name row and the
    // rows land together or not at all. 1 saved, -1 not saved.
    int SaveSearchResultsInDB(const QString& name, const QString& desc, const QString& crtDt, QWidget* owner);
    // Sets the description of the saved set of the name; 1 done, -1 failed.
    int UpdSvdSrchResDesc(const QString& name, const QString& desc);

    // Stores every row of the current result set under the GUID, with the user-column
    // captions, in one transaction: all rows land or none. 1 stored (also no rows); 0 no
    // row table; -1 a statement failed.
    int InsRecInStor(const QString& guid) override;
    // Rewrites the stored rows of the saved set of the name from the current grid, in one
    // transaction: on failure the old rows and their messages stay. The result of
    // InsRecInStor, or -1 when the name is not saved or the old rows could not be deleted.
    int UpdSvdSrchRes(const QString& name) override;
    // Loads the saved set of the name into a new current result set, with the Open dialog's
    // progress when one is given. 1 loaded (also aborted); -1 unknown name or no result set;
    // 0 exception.
    int LdSrchRes(const QString& name, CLdPrgsSvc* dlg);
    // Hit counts of a "kwd (n), ..." keyword text into the row's keyword columns. 1 parsed;
    // -1 empty text; 0 no keyword data.
    int ParsKwdCntNStor(QStringList& row, const QString& kwds);
    // Deletes the saved set of the name with its messages; its user-field row stays. 1 or -1.
    int DelSvdSrchRes(const QString& name);
    // Deletes the store mail messages of the rows of the GUID. 1 done; -1 empty GUID or no
    // store mail database.
    int DelMldbInfo(const QString& guid);
    // Replaces the user-field row of the GUID with the grid's eight user-column captions;
    // 1 written, -1 not (fewer than eight captions, or a statement failed).
    int SveUsrFldMpsInfo(const QString& guid);
    // Hands the stored captions of the GUID to the grid view; 1, or -1 when the query failed.
    int GtUsrFldMpsInfoNUpdGrd(const QString& guid);
    // Moves a captured-text resume into "SavedSelTxtFiles"; the new path, the path itself
    // when it lies there already or could not be moved, "" after an exception.
    QString MvRsm2SvdTxtFlsFld(const QString& pth);
    // The GUID saved under the name ("" when none) and its keyword text.
    QString GtSvdGuid(const QString& name, QString* kwds = nullptr);

    // ---- Change tracking of the open saved set ------------------------------------------
    // The modified flag of the open saved set; 0 also empties the change tables.
    void StSvdResMdfdFlg(int flg);
    int GtSvdResMdfdFlg() const { return m_nSvdResMdfd; }
    // A row of the open saved set changed; rmvd 1 when it left the grid.
    void StMdfdRecInfo(int recNo, int rw, const QString& pth, int rmvd);
    // The grid row recorded for the record, its path and whether it was removed; -1 when the
    // record is not recorded.
    int GtMdfdRecInfo(int recNo, int& rmvd, QString& pth) const;
    // The recorded record numbers, decimal, comma-separated.
    QString GtMdfdRecIdLst() const;
    // The records a restore has put back (each once); 1 when the record is among them.
    void StRldRec(int recNo);
    int IsRldRec(int recNo) const;
    // Before the user leaves the open saved set: asks whether to save its changes, then
    // rewrites the set or restores the recorded records. 1 done or nothing to do; -1 the
    // save failed (the user is told, the changes stay recorded).
    int ChkNSvSvdResChngs();
    // Puts the stored values of the recorded records of the saved set back into the grid and
    // adds removed rows back. 1 done; -1 unknown name or no result set; 0 exception.
    int ReLdSrchRes(const QString& name);
    // Drops the empty result set the New command left behind.
    void ChkNDelCurrEmtGrd();

    // ---- The store's mail database ------------------------------------------------------
    int OpnStrMlDb();
    // Closes the mail database's files so that they can be copied or replaced; OpnStrMlDb
    // reads them again. 1 when it was open.
    int ClsStrMlDb();
    // Appends a message (no notes, no attachments); its number, or -1.
    int SveDtaInStrMlDb(const QString& bdy, const QString& hdr);
    // The body of a message and its header in hdr; "" for a negative number or no store.
    QString GtDtaFrmStrMlDb(int num, QString& hdr);

private:
    // Messages and files a save made, removed again when its transaction is rolled back.
    struct CSvUndo {
        QList<int> msgs;
        QStringList fls;
    };
    int InsRws(const QString& guid, CGrdDbStr& tbl, CSvUndo& undo);
    // The store mail message numbers of the rows of the GUID.
    QList<int> GtSvdMsgNos(const QString& guid);
    void DelStrMsgs(const QList<int>& nos);
    // Deletes messages whose rows a committed statement removed: at once, or when the
    // transaction around it commits (pending until then, dropped when it rolls back).
    void DelMsgsAftrCmt(const QList<int>& nos);
    // A grid row of n cells as a grab starts one, before a stored row is read into it.
    static QStringList NwSvdRw(int n);
    // A stored row (values in table order) into a grid row, with its store mail message; a
    // restore leaves the row's own message number and converted file.
    void RdSvdRw(const QStringList& tv, QStringList& row, bool rstr);
    // The rows of the GUID, each as its values in table order; false when the query failed.
    bool SlctSvdRws(const QString& guid, QList<QStringList>& out);
    // The row's resume converted again and its message (with the contact's comments when the
    // history has them, h = 1) added to the mail store; false when it cannot be converted.
    bool RcnvRw(QStringList& row, CMlDbStr& ml, int& h, QString& cmnts);
    // The current row table and mail store; without them the run ends (the caller's name
    // is logged) and false.
    bool GtCurRwsNMl(CGrdDbStr*& rws, CMlDbStr*& ml, const char* fn);
    // Record number -> the first grid row holding it, in one pass over the table.
    static QHash<int, int> RecRwMp(const CGrdDbStr& tbl);

    // false, with why, when a table of the older form could not take the order; see the .cpp.
    static bool UpgrdTxtOrdr(CDbAcc& db, bool whl, QString& why);

    struct CCntct {
        QString nme;
        QString eml;
        bool IsEmpty() const { return nme.isEmpty() && eml.isEmpty(); }
    };
    static CCntct RdCntct(const QString& frst, const QString& lst, const QString& eml);
    static CCntct RdCntct(const QStringList& row);
    // The contact's history rows; -1 when the query failed.
    static int CntCntct(CDbAcc& db, const CCntct& c);
    static int SlctCntct(CDbAcc& db, const CCntct& c, const QString& xtra = {}, const CDbPrms& xtraPrms = {});
    static CDbPrms CntctPrms(const CCntct& c);
    // The history values of a row in table order.
    static QStringList HstryVals(const QStringList& row, const CCntct& c, const QString& kwds, int cmntNo);
    // The cells of a row of the current result set; false, after logging the given line, when
    // there is no result set or no such row (an empty line logs nothing).
    bool GtGrdRwVals(int row, const QString& noTbl, const QString& badRow, QStringList& vals) const;
    int InsHstry(const QStringList& row, const CCntct& c, const char* tag);
    int UpdHstry(const QStringList& row, const CCntct& c, int rwIdx, const char* tag);

    int m_nStrMlDbOpn = 0;
    int m_nSvdResMdfd = 0;
    QList<quint32> m_RmvdRws;
    QList<int> m_PndMsgDels;  // see DelMsgsAftrCmt
    QSet<int> m_RldRecs;
    QHash<int, QString> m_RecPthTbl;
    QHash<int, int> m_RecTbl;
    QString m_Dir;
    QString m_Pth;
    CDbAcc m_Db;
    mutable std::recursive_mutex m_MlMtx;
    std::unique_ptr<CMlDbStr> m_StrMlDb;
    CTlStrBusSvc* m_Bus = nullptr;
    CTlStrWndSvc* m_Wnd = nullptr;
    CTlStrSvdRsSvc* m_SvdRs = this;
};

// 1 when "TlStore.mdb" exists in the working folder.
int TlStrDbExsts();

// GtTlStrAccPtr and DelTlStrAccPtr: the application's store object (StrObjs.h).
