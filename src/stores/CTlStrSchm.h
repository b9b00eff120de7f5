#pragma once
// The four tables of the store database: their names, columns in order and declared types.
// Statements name their columns from here, and cell texts are fitted to their column here
// (texts cut to the declared width, numbers for INT columns) before they are bound.
#include "CDbAcc.h"
#include "CDbStmt.h"

#include <QString>
#include <QStringView>

#include <vector>

struct CDbCl {
    QString nme;
    QString typ;      // as declared: "VARCHAR(100)", "INT", "DATETIME"
    int wdth = 0;     // characters of a VARCHAR column; 0 for the others
    bool pk = false;
};

struct CDbTbl {
    QString nme;
    std::vector<CDbCl> cls;

    // Index of the column of that name; -1 for none.
    int ClIdx(QStringView cl) const;
    // "CREATE TABLE ..." with every text column comparing without case; under another
    // name when one is given.
    QString CrtSql(const QString& asNme = {}) const;
    // "INSERT INTO <table> (<every column>) VALUES (?, ...)".
    QString InsSql() const;
    // One cell text as column i takes it (see CTlStrSchm::ClVal).
    CDbVal Val(int i, const QString& txt) const;
};

// One column of TBL_SEARCHRESULTSSTORE in a saved row: where its value comes from and the
// row column it is read back into.
struct CSvdCl {
    enum Src {
        kCl,    // row column rw
        kGuid,  // the set's GUID
        kEmpt,  // always the empty text
        kPth,   // the resume path after the moves of the save
        kExp,   // row column rw trimmed, "0" when empty
        kTwoLn, // the first 254 characters of row column rw
        kMlNo,  // number of the store mail message holding row columns 49 and 64
    };
    int rw;   // row column read back into; -1 for none
    Src src;
};

struct CTlStrSchm {
    static const CDbTbl& RecHstry();        // TBL_RECORD_HISTORY
    static const CDbTbl& MapNmeStr();       // TBL_MAP_NAME_STORE
    static const CDbTbl& SrchRsltsStr();    // TBL_SEARCHRESULTSSTORE
    static const CDbTbl& SrchRsltsUsrFlds(); // TBL_SEARCHRESULTS_USERFIELDS_STORE
    // The saved-row map: one entry per column of SrchRsltsStr, in table order.
    static const std::vector<CSvdCl>& SvdClMp();

    // Whether a database's schema is the store's own: the four tables as the program makes
    // them (also as it made them before the store had a text order of its own, and as it
    // leaves them after rebuilding one to that order), the index of the saved sets' names
    // that the key makes, the contact index, and nothing more: no other table, index, view
    // or trigger. why gets the first difference.
    static bool IsOwnSchm(const std::vector<CDbSchmObj>& objs, QString* why = nullptr);
    // Queries that find a value the program never writes in any of the four tables: a value
    // of another type than its column's (texts in VARCHAR and DATETIME columns, whole numbers
    // in INT columns, or NULL), a text longer than its column (the program cuts every text to
    // its column's width), a date not in the ISO 8601 form QDateTime writes. Each answers no row
    // for a store the program wrote, else why the first such value is refused (the column, and
    // the text's length or the value's type); one scan of each table that stops at the first.
    // A value of more than 1 MiB is not read: its table is refused with that reason.
    static std::vector<CDbFrgnChk::CQry> WdthQrys();
    // The contact index of the record history, made on every open.
    static QString CntctIdxSql();

    // A text cut to a VARCHAR column's width; for an INT column its trimmed decimal value,
    // 0 when it is empty or no number (the marks and counts the program stores).
    static CDbVal ClVal(const CDbCl& cl, const QString& txt);
    // The first n characters, never splitting a character outside the basic plane.
    static QString CtTo(const QString& txt, int n);
};
