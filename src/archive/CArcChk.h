#pragma once
// The checks a settings archive passes as it is unpacked: the zip library's limits and the
// check of every entry as it is read.
#include "stores/CMlStrmChk.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

class CZipWrp;

// The import's checks of each entry as the zip library reads it, before a byte of it is
// written. Only what the archive's lists account for is unpacked, matched as Export writes
// them: "ImpExp.ini" at the top, the files of the list folders INST, WORK and EXTRA, and the
// files at the top that the lists of the "ImpExp.ini" read before them name (archives of one
// folder; files at the top before any "ImpExp.ini" too, as such archives hold them in any
// order). Every other entry is read, never written, and reported as left out. A store (its
// name in the working folder's list folder or at the top) must be what Export writes, each
// file of a mail store what its writer can leave. Keeps every file entry's name.
class CArcChk {
public:
    // The longest stretch of zeros a store may hold, in its pages: a page left empty and its
    // neighbours' unused ends (or the page SQLite leaves unwritten at 1 GiB); never less than
    // kMinStrZro. The store holds texts and numbers only.
    static constexpr int kStrZroPgs = 4;
    static constexpr long long kMinStrZro = 64 << 10;
    // The store's name, and the boxes of a refused store or mail store (%1 its name, %2 why).
    static constexpr const char* kStrNme = "TlStore.mdb";
    static constexpr const char* kStrFld = "The settings could not be imported; nothing was changed.\r\nThe archive's store \"%1\" is not a "
                                           "store of this program (%2).";
    static constexpr const char* kMlStrFld = "The settings could not be imported; nothing was changed.\r\nThe archive's mail store "
                                             "\"%1\" is not a mail store of this program (%2).";
    // Why a check stopped, for the boxes.
    static constexpr const char* kNoMem = "there was not enough memory";
    static constexpr const char* kUnxpctd = "an unexpected error (the log names it)";

    // The rule every extraction of a settings archive is held to, set on zp before it reads
    // one: the lists of "ImpExp.ini" name at most every entry; a settings file, a list file
    // of the masks msks, the store and the mail store's files no more than their formats
    // hold; saved pages of any name, each no more than room; every entry within its ratio and
    // the one allowance; names within their depth and length. Where blk > 0, all of them
    // together no more than room of the disk, each file in whole blocks of blk bytes with its
    // directory entry, and no more files than fls (when > 0). false when the zip library
    // cannot hold an extraction to it.
    static bool StRl(CZipWrp& zp, long long room, long long blk, long long fls, const QStringList& msks);
    // Whether a file name is the store's (case ignored).
    static bool IsStrNme(const QString& nme);

    // Once cncl (when given) is raised, the next entry or block read stops the extraction.
    CArcChk(bool wrt, std::function<void(const QString&)> onFl, std::function<void(const QString&)> onLft,
            const std::atomic<bool>* cncl = nullptr)
        : m_wrt(wrt), m_onFl(std::move(onFl)), m_onLft(std::move(onLft)), m_cncl(cncl)
    {
    }
    static int Cb(void* ctx, const char* nme, long long dcl, const char* p, long long n) noexcept;
    const QString& Why() const { return m_why; }
    // The refusal's box, when it was a store or a mail store that was refused.
    const QString& Bx() const { return m_bx; }
    bool Exc() const { return m_exc; }

private:
    // Whether the lists account for the entry dir/fl.
    bool Lstd(const QString& dir, const QString& fl);
    // The names the lists of the archive's "ImpExp.ini" give, once it is read whole.
    void RdLsts();
    int On(const char* nme, long long dcl, const char* p, long long n);
    // Counts the store's zero stretches: one longer than the store ever holds is refused as it
    // streams, whatever its header says.
    bool StrZros(const char* p, long long n);
    int NoStr(const QString& why);
    int NoMl();

    const bool m_wrt;
    const std::function<void(const QString&)> m_onFl;
    const std::function<void(const QString&)> m_onLft;
    const std::atomic<bool>* const m_cncl;
    QString m_rel;
    bool m_str = false;
    QByteArray m_hd;   // the store's first bytes, until its header is read
    quint64 m_pg = 0;  // the store's page size, once its header is read
    long long m_zro = 0;  // the zero stretch the store's bytes end in
    long long m_at = 0;   // the store's bytes so far
    std::optional<CMlStrmChk> m_ml;
    bool m_ini = false;    // the entry is the archive's "ImpExp.ini"
    bool m_iniSn = false;  // the archive's "ImpExp.ini" has begun
    bool m_lstsRd = false;
    QByteArray m_iniByts;
    QSet<QString> m_nms;  // what its lists name, case-folded
    QString m_why;
    QString m_bx;
    bool m_exc = false;
};
