#pragma once
// The settings archive's names and limits, shared by its steps and by the checks of its
// entries and its store (CArcChk, CStrPrp): the files and folders an archive names, and what
// Export carries and Import takes.
struct CArcLmts {
    static constexpr const char* kIniNme = "ImpExp.ini";
    static constexpr const char* kSttngsNme = "TLSettings.ini";
    static constexpr const char* kDfltZpNme = "TLSettings.zip";
    static constexpr const char* kTmpNme = "Temp";
    static constexpr const char* kPgDirNme = "SavePPDDB";
    static constexpr const char* kZpLib = "QvZip.dll";
    static constexpr const char* kMlLib = "SendMail.dll";
    // The archive's folders of the three lists.
    static constexpr const char* kInst = "INST";
    static constexpr const char* kWrk = "WORK";
    static constexpr const char* kXtr = "EXTRA";
    static constexpr char16_t kSep = 0xA7;  // the byte before each name of a list

    // What Export carries: at most kMaxPgs saved pages and kMaxLstFls files of the masks (both
    // folders together; a working folder holds some tens). Export refuses more before it
    // stages anything, saying how many and the limit.
    static constexpr long long kMaxPgs = 50000;
    static constexpr long long kMaxLstFls = 1000;
    // What an archive may write when it is unpacked, fitted to what Export writes: at most
    // kMaxEnts entries, all that Export carries and its "ImpExp.ini", counted before the
    // archive's directory is read; all of them
    // together no more than the free space where they are unpacked less kFrMrgn, which bounds
    // every entry too (saved pages and resumes); a settings file kMaxIniByts, the archive's
    // "ImpExp.ini" kLstNmByts more for each entry its lists may name; a list file of the masks
    // kMaxLstByts; the store kMaxStrByts and each file of a mail store kMaxMlByts, the most
    // their formats hold. Every entry expands to kMaxRto times its compressed bytes; what
    // entries expand past that comes out of kRtoAlwnc, one allowance for the whole archive;
    // Export stores an entry that would expand past its ratio uncompressed (an RTF resume whose
    // pictures are white bitmaps in hex), so its archives never draw on the allowance. Names at
    // most kMaxDpth folders deep and kMaxNmByts long. The rule lives in CArcChk.
    static constexpr long long kMaxEnts = kMaxPgs + kMaxLstFls + 1;
    static constexpr long long kFrMrgn = 128LL << 20;
    // The free space counts each file in whole blocks of its file system with its directory
    // entry, and the files against the free inodes, of which an import leaves kFrFls.
    static constexpr long long kFrFls = 1024;
    static constexpr long long kMaxIniByts = 1LL << 20;
    static constexpr long long kLstNmByts = 256;
    static constexpr long long kMaxLstByts = 32LL << 20;
    static constexpr long long kMaxStrByts = 2LL << 30;
    static constexpr long long kMaxMlByts = 4LL << 30;
    static constexpr long long kMaxRto = 100;
    static constexpr long long kRtoAlwnc = 64LL << 20;
    static constexpr int kMaxDpth = 4;
    static constexpr int kMaxNmByts = 1024;
};
