/*
 * Binds a zip library loaded at run time. Load resolves each entry point by name into a member
 * function pointer. Unload clears them all before releasing the library. Every forwarding method
 * calls its own pointer, or answers -1 when that pointer is null. Load succeeds even when some
 * names are absent, so a library that lacks one entry still serves the rest.
 */
#include "CZipWrp.h"

#include "platform/Paths.h"

#include <QFileInfo>

bool CZipWrp::Load(const QString& path)
{
    // Clearing first means a failed Load leaves no pointers into a library that was loaded
    // earlier.
    Unload();
    const QFileInfo fi(path);
    // Libraries load only from the program folder.
    if (path.isEmpty() ||
        QFileInfo(fi.absolutePath()).canonicalFilePath() != QFileInfo(Paths::programDir()).canonicalFilePath())
        return false;
    // Only the file name is kept and looked up again within the program folder. An empty answer or
    // a failed load ends with false and nothing resolved.
    const QString file = DynLib::fileFor(fi.fileName(), Paths::programDir());
    if (file.isEmpty() || !m_lib.loadFile(file)) return false;
    // A name the library does not export leaves its pointer null, and Load still returns true.
    m_stFlNme = m_lib.function<qvZipSetFileNameFn>("qvZipSetFileName");
    m_gtFlNme = m_lib.function<qvZipGetFileNameFn>("qvZipGetFileName");
    m_stFlPth = m_lib.function<qvZipSetFilePathFn>("qvZipSetFilePath");
    m_gtFlPth = m_lib.function<qvZipGetFilePathFn>("qvZipGetFilePath");
    m_stExtn = m_lib.function<qvZipSetExtnFn>("qvZipSetExtn");
    m_adFldr = m_lib.function<qvZipAddFolderNFilesFn>("qvZipAddFolderNFiles");
    m_adFl = m_lib.function<qvZipAddFileFn>("qvZipAddFile");
    m_init = m_lib.function<qvZipInitializeFn>("qvZipInitialize");
    m_uninit = m_lib.function<qvZipUninitializeFn>("qvZipUninitialize");
    m_extrct1 = m_lib.function<qvZipExtractFn>("qvZipExtract");
    m_flCnt = m_lib.function<qvZipGetFileCountFn>("qvZipGetFileCount");
    m_extrct = m_lib.function<qvZipExtractFn>("qvZipExtract");
    m_stExtrctFldr = m_lib.function<qvZipSetFolderPathToExtractFn>("qvZipSetFolderPathToExtract");
    m_stLmts = m_lib.function<qvZipSetExtractLimitsFn>("qvZipSetExtractLimits");
    m_stKndLmt = m_lib.function<qvZipSetExtractEntryLimitFn>("qvZipSetExtractEntryLimit");
    m_stShp = m_lib.function<qvZipSetExtractShapeFn>("qvZipSetExtractShape");
    m_stRto = m_lib.function<qvZipSetExtractRatioFn>("qvZipSetExtractRatio");
    m_stFldrLmt = m_lib.function<qvZipSetExtractFolderLimitFn>("qvZipSetExtractFolderLimit");
    m_stDsk = m_lib.function<qvZipSetExtractDiskFn>("qvZipSetExtractDisk");
    m_gtRm = m_lib.function<qvZipGetExtractRoomFn>("qvZipGetExtractRoom");
    m_strPst = m_lib.function<qvZipStorePastRatioFn>("qvZipStorePastRatio");
    m_stChk = m_lib.function<qvZipSetExtractCheckFn>("qvZipSetExtractCheck");
    m_stCncl = m_lib.function<qvZipSetWriteCancelFn>("qvZipSetWriteCancel");
    m_gtLstErr = m_lib.function<qvZipGetLastErrorFn>("qvZipGetLastError");
    m_gtLstErrNme = m_lib.function<qvZipGetLastErrorNameFn>("qvZipGetLastErrorName");
    return true;
}

void CZipWrp::Unload()
{
    m_stFlNme = nullptr;
    m_gtFlNme = nullptr;
    m_stFlPth = nullptr;
    m_gtFlPth = nullptr;
    m_stExtn = nullptr;
    m_adFldr = nullptr;
    m_adFl = nullptr;
    m_init = nullptr;
    m_uninit = nullptr;
    m_extrct1 = nullptr;
    m_flCnt = nullptr;
    m_extrct = nullptr;
    m_stExtrctFldr = nullptr;
    m_stLmts = nullptr;
    m_stKndLmt = nullptr;
    m_stShp = nullptr;
    m_stRto = nullptr;
    m_stFldrLmt = nullptr;
    m_stDsk = nullptr;
    m_gtRm = nullptr;
    m_strPst = nullptr;
    m_stChk = nullptr;
    m_stCncl = nullptr;
    m_gtLstErr = nullptr;
    m_gtLstErrNme = nullptr;
    // The pointers are cleared before the library is released, so none is left pointing into
    // unloaded code.
    m_lib.unload();
}

// Each forwarder answers -1 without touching its arguments when its entry point is null.
int CZipWrp::StFlNme(const char* txt, int len) { return m_stFlNme ? m_stFlNme(txt, len) : -1; }
int CZipWrp::StFlPth(const char* txt, int len) { return m_stFlPth ? m_stFlPth(txt, len) : -1; }
int CZipWrp::AdFl(const char* txt, int len, int flgs) { return m_adFl ? m_adFl(txt, len, flgs) : -1; }
int CZipWrp::Init() { return m_init ? m_init() : -1; }
int CZipWrp::Uninit(int flgs) { return m_uninit ? m_uninit(flgs) : -1; }
int CZipWrp::Extrct() { return m_extrct ? m_extrct() : -1; }
int CZipWrp::StExtrctFldr(const char* txt, int len) { return m_stExtrctFldr ? m_stExtrctFldr(txt, len) : -1; }
int CZipWrp::StExtrctLmts(long long ents, long long entByts, long long ttlByts)
{
    return m_stLmts ? m_stLmts(ents, entByts, ttlByts) : -1;
}
int CZipWrp::StExtrctKndLmt(const char* sfx, int len, long long byts) { return m_stKndLmt ? m_stKndLmt(sfx, len, byts) : -1; }
int CZipWrp::StExtrctShp(int dpth, int nmByts) { return m_stShp ? m_stShp(dpth, nmByts) : -1; }
int CZipWrp::StExtrctRto(long long rto, long long alwncByts) { return m_stRto ? m_stRto(rto, alwncByts) : -1; }
int CZipWrp::StExtrctDsk(long long byts, long long blk, long long entByts, long long fls)
{
    return m_stDsk ? m_stDsk(byts, blk, entByts, fls) : -1;
}
bool CZipWrp::GtExtrctRm(const QByteArray& nme, long long& rm)
{
    // Zeroed first so that a false answer never leaves the caller's earlier value in rm.
    rm = 0;
    // The length counts the terminating null of the QByteArray's data, so the name "a.db" is
    // passed with 5.
    return m_gtRm && m_gtRm(nme.constData(), int(nme.size()) + 1, &rm) == 1;
}
int CZipWrp::StrPstRto(long long rto) { return m_strPst ? m_strPst(rto) : -1; }
int CZipWrp::StExtrctFldrLmt(const char* fldr, int len, long long byts) { return m_stFldrLmt ? m_stFldrLmt(fldr, len, byts) : -1; }
int CZipWrp::FlCnt() { return m_flCnt ? m_flCnt() : -1; }
int CZipWrp::StExtrctChk(qvZipExtractCheckFn chk, void* ctx) { return m_stChk ? m_stChk(chk, ctx) : -1; }
int CZipWrp::StWrtCncl(qvZipCancelFn cncl, void* ctx) { return m_stCncl ? m_stCncl(cncl, ctx) : -1; }
int CZipWrp::GtLstErr(int* sysErr)
{
    // Reset so that sysErr reads 0 when the entry point is missing.
    if (sysErr) *sysErr = 0;
    return m_gtLstErr ? m_gtLstErr(sysErr) : -1;
}

QByteArray CZipWrp::GtLstErrNme()
{
    if (!m_gtLstErrNme) return {};
    // The name is read into 256 bytes first, and the answer n is its length. When the name does
    // not fit, the buffer grows to n + 1 and the name is read again. A 300-byte name gives a first
    // answer of 300, a 301-byte buffer and a second read, then is trimmed to 300. Zero or less
    // means no name.
    QByteArray b(256, '\0');
    const int n = m_gtLstErrNme(b.data(), int(b.size()));
    if (n <= 0) return {};
    if (n >= b.size()) {
        b.resize(n + 1);
        m_gtLstErrNme(b.data(), int(b.size()));
    }
    b.resize(n);
    return b;
}
