#pragma once
// The two files of a mail store: base + ".eoc" (index records) and base + ".ebx" (message
// blocks), both append-only. A message's number is its position among all index records,
// deleted and damaged ones included, so numbers kept elsewhere (row column 61, the store
// database) keep naming the same message for the store's whole life, across reopening.
#include "CMlMsg.h"
#include "platform/LockOrder.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <mutex>
#include <vector>

class CMlDbFls {
public:
    static constexpr int kHdrSz = 77;       // index header
    static constexpr int kSigSz = 25;       // "1111111111111111111111111"
    static constexpr int kMrkSz = 8;        // eight bytes 0xB1 before each index record
    static constexpr int kDtSz = 50;        // date field of an index record
    static constexpr int kMaxNts = 2047;    // notes are stored cut to this many characters
    static constexpr quint32 kFlgHghPrty = 4;
    static constexpr quint32 kFlgAttchs = 8;
    static constexpr quint32 kMaxOff = 0xFFFFFFFFu;  // offsets and lengths in the index are 32-bit

    // Takes the file names from the base name (none when it is empty) and opens the store.
    explicit CMlDbFls(const QString& baseName);
    virtual ~CMlDbFls();
    CMlDbFls(const CMlDbFls&) = delete;
    CMlDbFls& operator=(const CMlDbFls&) = delete;

    // Opens (or reopens) both files and rebuilds the message table; 0 when a file cannot be
    // opened, the store then stays closed.
    int OpnMlDb();
    // Closes both files; they stay on disk.
    int ClsMlDb();

    // Appends a message; its number, or -1 (store closed, write failed, or the body file would
    // pass the 32-bit offsets of the index). With unqId set the header gets a "WTL-UIDL:" line.
    int AddMsg(const CMlMsg& msg, int unqId);
    // Fills msg from the store; a number outside the table, or of a deleted message, leaves it
    // as it was. 1 when the message was read.
    int GtMsg(int num, CMlMsg& msg);
    // Marks a message deleted; 1, or 0 when the number names no live message.
    int DelMsg(int num);
    // Number of live messages.
    int GtMsgCnt() const;

    bool IsOpn() const;
    // Whether two files from outside are a mail store this class reads: each file passes the
    // check an archive's entry passes on its way in (CMlStrmChk), and, walking the records as
    // opening does (a damaged stretch is stepped over wherever it lies), every live message
    // lies inside the body file. why gets the first fault.
    static bool ChkFls(const QString& idx, const QString& bdy, QString* why = nullptr);
    const QString& GtIdxFlNme() const { return m_IdxFlNme; }
    const QString& GtBdyFlNme() const { return m_BdyFlNme; }

private:
    struct CEnt {
        quint32 pos = 0;    // file position of the record's deleted-flag byte
        bool dead = false;  // deleted, or a damaged record that only keeps its number
    };

    void Clr();
    void RbldTbl();
    bool WrtCnts();
    void CntFlgs(quint32 flags, int sign);
    QString BldHdr(const CMlMsg& msg, int unqId) const;

    int m_nOpn = 0;
    QFile m_IdxFl;
    QFile m_BdyFl;
    QString m_IdxFlNme;
    QString m_BdyFlNme;
    std::vector<CEnt> m_Tbl;
    int m_nLive = 0;
    int m_nCntA = 0;
    int m_nCntB = 0;
    // Between the store connection and a row table in the store locks' order (CDbAcc).
    mutable RankedMutex<std::recursive_mutex, LockOrder::MlStr> m_Mtx;
};
