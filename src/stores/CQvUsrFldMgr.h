#pragma once
// The destination field map of the current product driver ("<driver>.cap") and the captions
// of the grid's eight user columns ("GridUserFieldsSts.dat"), kept as tables of lines.
// Map line:    "<<" cap id 0xBB field name 0xBB fixed text 0xBB column number ">>" LF
// Status line: "<<" column id 0xBB caption 0xBB number ">>" LF
// Both files are text-mode files (CR LF on disk) holding their lines and nothing else.
#include <QList>
#include <QString>
#include <map>

class CQvUsrFldMgr {
public:
    static constexpr int kMaxCapId = 627;
    static constexpr int kFrstUsrCol = 28;
    static constexpr int kLstUsrCol = 35;

    CQvUsrFldMgr() = default;
    // Writes nothing.
    virtual ~CQvUsrFldMgr() = default;
    CQvUsrFldMgr(const CQvUsrFldMgr&) = delete;
    CQvUsrFldMgr& operator=(const CQvUsrFldMgr&) = delete;

    // ---- Field map ------------------------------------------------------------------------
    // Creates a missing file, reads it and makes it the map file; 1, or 0 on failure.
    int CrtNLdMapFle(const QString& path);
    // Writes the loaded map back to its file, then replaces the table with the text's lines.
    int LdMpngs(const QString& txt);
    // 0 without touching the file when the table is empty or no map file is loaded.
    int SvMpngs();
    int StFldInf(int capId, const QString& fldNme, const QString& val, int colNo);
    int GtFldInf(int capId, QString& fldNme, QString& val, int& colNo) const;
    // The last line whose field name matches (ignoring case) gives the outputs, the value as
    // stored. 1 also when nothing matched (outputs unchanged).
    int GtFldInfByNme(const QString& fldNme, QString& val, int& colNo) const;
    int GtFldCapIdArr(QList<int>& arr) const;
    int IsMapFleLdd() const { return m_MapPth.isEmpty() ? 0 : 1; }

    // ---- User-column captions -------------------------------------------------------------
    int CrtNLdStFle(const QString& path);
    // Writes the loaded status file back, then replaces the table with the text's lines.
    int LdUISetts(const QString& txt);
    // Writes the table to the status file, then empties the table.
    int SvFldUiSts();
    int StFldUiSts(int colId, const QString& caption, int num);
    int GtFldUiSts(int colId, QString& caption, int& num) const;
    // Removes the line of the column whose caption matches; the number takes no part. 1 also
    // when nothing was removed.
    int RmvFldUiSts(int colId, const QString& caption, int num);
    void ClrFldUiSts() { m_StsLns.clear(); }
    int IsStsFleLdd() const { return m_StsPth.isEmpty() ? 0 : 1; }

private:
    using LnTbl = std::map<int, QString>;

    static void PrsLns(const QString& txt, LnTbl& tbl);
    static QString JnLns(const LnTbl& tbl);
    static int ChkUsrCol(int colId);

    QString m_MapPth;
    QString m_StsPth;
    LnTbl m_MapLns;  // cap id -> line with its LF
    LnTbl m_StsLns;  // column id -> line with its LF
};
