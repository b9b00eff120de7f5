#pragma once
// Function table of the zip library "QvZip.dll", loaded from the program folder for the life
// of one object. Each call goes through to its entry point; a missing library or entry makes
// it answer -1 and do nothing, which every caller counts as failure.
#include "QvZip/QvZip.h"
#include "platform/DynLib.h"

#include <QByteArray>
#include <QString>

class CZipWrp {
public:
    CZipWrp() = default;
    virtual ~CZipWrp() = default;
    CZipWrp(const CZipWrp&) = delete;
    CZipWrp& operator=(const CZipWrp&) = delete;

    // Forgets every entry, then loads the library at the path (which must lie in the program
    // folder) and looks up its entry points. false when it could not be loaded.
    bool Load(const QString& path);
    void Unload();
    bool IsLdd() const { return m_lib.isLoaded(); }

    int StFlNme(const char* txt, int len);
    int StFlPth(const char* txt, int len);
    int AdFl(const char* txt, int len, int flgs);
    int Init();
    int Uninit(int flgs);
    int Extrct();
    int StExtrctFldr(const char* txt, int len);
    // What an extraction may write (QvZip.h says how each is counted).
    int StExtrctLmts(long long ents, long long entByts, long long ttlByts);
    int StExtrctKndLmt(const char* sfx, int len, long long byts);
    int StExtrctShp(int dpth, int nmByts);
    int StExtrctRto(long long rto, long long alwncByts);
    int StExtrctFldrLmt(const char* fldr, int len, long long byts);
    int StExtrctDsk(long long byts, long long blk, long long entByts, long long fls);
    // What an entry the last extraction wrote may still grow by within the ratio rule; false
    // for an entry it did not write or without the entry point.
    bool GtExtrctRm(const QByteArray& nme, long long& rm);
    // Stores uncompressed every entry of the archive set before that expands past rto times its
    // compressed bytes: how many, -1 on failure.
    int StrPstRto(long long rto);
    // The check every entry of the next extractions passes as it is read (QvZip.h says how it
    // is called); a null check forgets it.
    int StExtrctChk(qvZipExtractCheckFn chk, void* ctx);
    // The question the next archive writes (Uninit, StrPstRto) ask as they go: a nonzero
    // answer stops the write, nothing of it stays; a null one forgets it.
    int StWrtCncl(qvZipCancelFn cncl, void* ctx);
    // Why the last extraction or archive write failed (QVZIP_ERR_*), -1 without the entry point;
    // sysErr the system's error number, 0 when none.
    int GtLstErr(int* sysErr);
    // The name of the entry the last extraction failed on, as the archive spells it; empty when
    // the failure concerned no one entry or the entry point is missing.
    QByteArray GtLstErrNme();
    // The entries of the archive the path and name set before name, -1 when it cannot be read.
    int FlCnt();

private:
    DynLib m_lib;
    qvZipSetFileNameFn m_stFlNme = nullptr;
    qvZipGetFileNameFn m_gtFlNme = nullptr;  // looked up, never called
    qvZipSetFilePathFn m_stFlPth = nullptr;
    qvZipGetFilePathFn m_gtFlPth = nullptr;  // looked up, never called
    qvZipSetExtnFn m_stExtn = nullptr;       // looked up, never called
    qvZipAddFolderNFilesFn m_adFldr = nullptr;  // looked up, never called
    qvZipAddFileFn m_adFl = nullptr;
    qvZipInitializeFn m_init = nullptr;
    qvZipUninitializeFn m_uninit = nullptr;
    qvZipExtractFn m_extrct1 = nullptr;  // looked up, never called
    qvZipGetFileCountFn m_flCnt = nullptr;
    qvZipExtractFn m_extrct = nullptr;
    qvZipSetFolderPathToExtractFn m_stExtrctFldr = nullptr;
    qvZipSetExtractLimitsFn m_stLmts = nullptr;
    qvZipSetExtractEntryLimitFn m_stKndLmt = nullptr;
    qvZipSetExtractShapeFn m_stShp = nullptr;
    qvZipSetExtractRatioFn m_stRto = nullptr;
    qvZipSetExtractFolderLimitFn m_stFldrLmt = nullptr;
    qvZipSetExtractDiskFn m_stDsk = nullptr;
    qvZipGetExtractRoomFn m_gtRm = nullptr;
    qvZipStorePastRatioFn m_strPst = nullptr;
    qvZipSetExtractCheckFn m_stChk = nullptr;
    qvZipSetWriteCancelFn m_stCncl = nullptr;
    qvZipGetLastErrorFn m_gtLstErr = nullptr;
    qvZipGetLastErrorNameFn m_gtLstErrNme = nullptr;
};
