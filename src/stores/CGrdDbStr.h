#pragma once
// The row table of one result set. Rows live in a temporary row file as appended row images
// (per cell a little-endian u32 length and that many bytes: Windows-1252 for texts, the file
// system's own bytes for the path cells, IsPthCl); memory holds where
// each row's newest image starts. A change appends a new image and moves the row to it; old
// images stay as dead bytes until the file is deleted with the table.
//
// Row 0..count-1 is the table order, which a sort rearranges. Every operation takes the
// table's mutex: the processing worker appends while the windows read, change and sort.
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include "CGrdRwTbl.h"
#include "platform/LockOrder.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// What a row carries beside its cells (the keyword-search blocks of its document). The row
// table owns it: it goes with the row when the row is deleted or the table destroyed.
class CRwDta {
public:
    virtual ~CRwDta() = default;
};

class CGrdDbStrBase {
public:
    virtual ~CGrdDbStrBase() = default;
    CGrdDbStrBase(const CGrdDbStrBase&) = delete;
    CGrdDbStrBase& operator=(const CGrdDbStrBase&) = delete;

protected:
    CGrdDbStrBase() = default;

    struct CRwLoc {
        qint64 ofs = 0;   // start of the row's newest image
        qint64 len = 0;   // its size in bytes
    };

    std::vector<quint32> m_NnEmptCnt;  // per column: values added that were not empty
    std::vector<quint32> m_MxLen;      // per column: longest value written
    int m_nClCnt = 0;
    int m_nSrtDsc = 0;
    mutable QFile m_Fl;
    int m_nFlOpn = 0;
    std::vector<std::unique_ptr<CRwDta>> m_RwDta;
    // Ranked last in the store locks' order (CDbAcc).
    mutable RankedMutex<std::mutex, LockOrder::RwTbl> m_Mtx;
    QString m_FlNme;
    // The last row image read. Images are never rewritten in place, so an image is known by
    // where it starts.
    mutable QByteArray m_RdBuf;
    mutable qint64 m_nRdBufOfs = -1;
    // Images appended since the last write to the file; they start at m_nPndOfs.
    mutable std::vector<char> m_Pnd;
    mutable qint64 m_nPndOfs = 0;
    mutable bool m_bFlshFld = false;   // the last write of held images failed
    std::vector<quint32> m_WrLens;  // value lengths of the image being built
    std::vector<CRwLoc> m_RwOfs;
    QList<int> m_SrtCls1;      // key mode 1: the columns joined into the key
    QList<int> m_SrtCls2;      // key mode 2: the columns ...
    QList<int> m_SrtTyps2;     // ... and their key types (0 numeric, 1 text)
    int m_nSrtCl = 0;
    int m_nSrtKyTyp = 0;
    int m_nChkdCnt = 0;        // rows whose check-box cell is "1"
};

// How the results grid sorts one of its columns: the row column, key type and descending flag.
struct CGrdSrtSpc {
    int srtCl = 0;
    int kyTyp = 0;
    int dsc = 0;
};

class CGrdDbStr : public CGrdDbStrBase, public CGrdRwTbl {
public:
    static constexpr int kFxdClCnt = 68;   // fixed columns; keyword columns follow
    static constexpr int kKyTypNum = 0;    // key types of SrtRws
    static constexpr int kKyTypTxt = 1;
    static constexpr int kKyTypMlt = 2;
    static constexpr int kChkCl = 2;       // the check-box cell of the results grid

    // The cells that hold a path or a file's name: the short path (27), the file name (36),
    // the path (37), where it was transferred (48), the converted file (63) and the page
    // file (66). Windows-1252 cannot spell every file name, so these keep the file system's
    // bytes in the row file.
    static constexpr bool IsPthCl(int cl) { return cl == 27 || cl == 36 || cl == 37 || cl == 48 || cl == 63 || cl == 66; }

    // Creates (or empties) the row file; an empty name gives "TlGridDB.tmp". When the file
    // cannot be created the table stays closed and every add fails.
    CGrdDbStr(int clCnt, const QString& flNme);
    // Closes and deletes the row file.
    ~CGrdDbStr() override;

    // Each answers 1 for success and 0 for failure.
    int AddRw(const QStringList& vals);
    // Appends the row and hands it its data in one locked step, so a sort from another
    // thread cannot come between the two and give the data to another row. The new row's
    // index, -1 when the row could not be written (the data is then freed).
    int AddRwWthDta(const QStringList& vals, std::unique_ptr<CRwDta> dta);
    int GtRw(int rw, QStringList& vals) const override;
    int GtClVal(int rw, int cl, QString& val) const;
    // The cell, "" when it cannot be read.
    QString GtClTxt(int rw, int cl) const override;
    int StClVal(int rw, int cl, const QString& val) override;
    int RplcRw(int rw, const QStringList& vals);
    int DelRw(int rw) override;

    int GtRwCnt() const override;
    int GtChkdRwCnt() const override;
    // Moves with every write, replace, delete and sort; an append leaves it.
    quint64 GtGen() const override { return m_Gen.load(std::memory_order_acquire); }
    int GtLstRwIdx() const { return GtRwCnt() - 1; }
    int GtClCnt() const { return m_nClCnt; }
    const QString& GtFlNme() const { return m_FlNme; }
    int IsOpn() const { return m_nFlOpn; }
    // Writes the row images still held in memory to the row file (they are written in
    // batches); 0 when that fails, the images then stay readable in memory.
    int Flsh();

    // Sorts the rows (descending when dsc is 1) on keys built by key mode 0 (the sort
    // column), 1 (the mode-1 columns joined) or 2 (the mode-2 columns, each tagged with its
    // key type), compared by key type 0 (decimal numbers), 2 (tagged multi-keys) or any
    // other (text without case). Rows with equal keys keep their order. Always 1.
    int SrtRws(int srtCl, int dsc, int kyTyp, int kyMd) override;
    void StSrtCls1(const QList<int>& cls);
    void StSrtCls2(const QList<int>& cls, const QList<int>& kyTyps);
    int GtSrtCl() const;
    int GtSrtDsc() const;
    int GtSrtKyTyp() const;

    // How the grid sorts its column grdCl given its own descending flag; none for a column
    // that is not sorted.
    static std::optional<CGrdSrtSpc> GtGrdSrtSpc(int grdCl, int grdDsc);
    // Sorts as the grid's column asks; 0 when the column is not sorted.
    int SrtByGrdCl(int grdCl, int grdDsc);

    // The row's data, null when it has none or the row does not exist.
    CRwDta* GtRwDta(int rw) const;
    // Hands the row its data (replacing and freeing any earlier one); 0 for a bad row.
    int StRwDta(int rw, std::unique_ptr<CRwDta> dta);

    // Bookkeeping per column: values written that were not empty, and the longest length.
    quint32 GtNnEmptCnt(int cl) const;
    quint32 GtMxLen(int cl) const;

    // Numeric key rule: leading blanks, an optional sign, then digits up to the first other
    // character; "" and texts without digits are 0; values beyond int are clamped.
    static int KyToInt(QStringView key);
    // The comparison of two sort keys under a key type (below, equal or above 0).
    static int CmpKys(QStringView a, QStringView b, int kyTyp);

private:
    bool ChkRw(int rw) const { return rw >= 0 && rw < int(m_RwOfs.size()); }
    bool ChkCl(int cl) const { return cl >= 0 && cl < m_nClCnt; }
    // Appends an image of vals (brought to the column count) at the end of the file;
    // the image's place, or none when the write failed.
    std::optional<CRwLoc> WrtImg(const QStringList& vals);
    // Reads the row's image into the read buffer; false when it cannot be read.
    bool LdImg(int rw) const;
    QStringList DcdImg(QByteArrayView img) const;
    bool DcdCl(QByteArrayView img, int cl, QString& val) const;
    QString BldKy(QByteArrayView img, int kyMd) const;
    void BldKys(int kyMd, std::vector<QString>& keys) const;
    int FlshPnd() const;
    void UncntVals(const QStringList& vals);
    static int IsChkd(const QStringList& vals) { return vals.size() > kChkCl && vals[kChkCl] == QLatin1String("1"); }
    // Bumped under the table's lock, so a reader that sees the new rows sees the new value.
    void BmpGen() { m_Gen.fetch_add(1, std::memory_order_acq_rel); }

    std::atomic<quint64> m_Gen{0};
};
