/* The one description of every plug-in driver interface: entry points, callbacks, structs
 * and blocks of the three driver kinds (destination product "prd", page parser "ppd",
 * e-mail personality "epn"). Shared by the program and by every driver we build.
 *
 * Drivers are shared objects exporting plain C symbols with the default (cdecl) calling
 * convention. Texts in char buffers are Windows-1252 and NUL-terminated; paths (files and
 * folders) are the file system's own bytes, as QFile::encodeName gives them. Pointer-size
 * fields are 64-bit; fixed-size blocks keep their byte sizes, checked below. */
#ifndef TALENTRA_DRVAPI_H
#define TALENTRA_DRVAPI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Marks an entry point a driver exports. */
#define TL_DRV_EXPORT __attribute__((visibility("default")))

/* Size of every text buffer and text field exchanged with a driver. */
#define TL_DRV_TEXT_SIZE 260

/* A window handle as drivers see it (the program's native window id, 0 for none). */
typedef uintptr_t TlDrvWnd;

/* ===================================================================================== */
/* Destination product drivers (kind 0)                                                   */
/* ===================================================================================== */

/* Field ids ("cap ids") range over 0..TL_PRD_MAX_FIELDS-1. */
#define TL_PRD_MAX_FIELDS 628

/* One field of a transferred record. length is the text's byte count without the NUL. */
typedef struct TlPrdFldEnt {
    int32_t capId;
    int32_t length;
    const char* text;
} TlPrdFldEnt;

/* Program information handed to nvSetExeInfo at load. Every text field is zero-filled and
 * holds a NUL-terminated text of at most 259 bytes. Folders end in the path separator. */
typedef struct TlPrdExeInfo {
    char exeName[TL_DRV_TEXT_SIZE];     /* program file name with extension */
    char productName[TL_DRV_TEXT_SIZE]; /* "Talentra Pro v5.0" */
    char version[TL_DRV_TEXT_SIZE];     /* "5.0" */
    char reserved[TL_DRV_TEXT_SIZE];    /* empty */
    char workDir[TL_DRV_TEXT_SIZE];     /* working folder, in the file system's bytes */
    char programDir[TL_DRV_TEXT_SIZE];  /* program folder, in the file system's bytes */
    int32_t value1;                     /* 0 */
    int32_t value2;                     /* 0 */
} TlPrdExeInfo;

/* GetInfo types 1..5 */
#define TL_PRD_INFO_TYPES 5
/* GetCapability bit: the driver holds the product open; unload first releases it. */
#define TL_PRD_CAP_HELD 0x20000
/* nvGetPRDSupportOptions bits: the transfer actions the windows offer for the driver. */
#define TL_PRD_OPT_HOME_CONTACT 0x1
#define TL_PRD_OPT_BUSINESS_CONTACT 0x2
#define TL_PRD_OPT_NOTES 0x4
#define TL_PRD_OPT_LINKS 0x8

/* GetTemplateMenu: position -1 answers the number of top-level entries and restarts the
 * walk; every later call fills the buffer with the next entry in depth-first order and
 * answers its flags. */
#define TL_PRD_TPL_SEPARATOR 2
#define TL_PRD_TPL_ITEM 64
#define TL_PRD_TPL_SUBMENU 0x10 /* child count in bits 24..31 */
#define TL_PRD_TPL_CHILDREN(flags) (((uint32_t)(flags) >> 24) & 0xFFu)

/* SetAllData answers: 1 or 2 taken (2: go on), -3 skip the row, -5 abort the transfer. */
#define TL_PRD_OK 1
#define TL_PRD_OK_GO_ON 2
#define TL_PRD_SKIP (-3)
#define TL_PRD_ABORT (-5)

/* Entry points the program calls. */
typedef int (*TlPrdGetData)(int item, char* buffer, int size);
typedef int (*TlPrdSetAllData)(const TlPrdFldEnt* entries, int count);
typedef int (*TlPrdStart)(int flag);
typedef int (*TlPrdNoArg)(void); /* TxEnd, DoSetup, IsAppActive, RunApp, BringAppToFront,
                                    CreateNewRecord, UpdateNewRecord, IsSource,
                                    IsDestination, IsInstalled, GetCapability,
                                    GetCapabilityEx */
typedef int (*TlPrdDoSetupEx)(const char* appName, int flag);
typedef int (*TlPrdSetQueryEx)(const char* appName, int flag);
typedef int (*TlPrdGetLinkName)(char* buffer); /* buffer of TL_DRV_TEXT_SIZE bytes */
typedef int (*TlPrdGetInfo)(int type, char* buffer, int size);
typedef int (*TlPrdGetTagDetails)(int capId, char* buffer, int size);
/* SetNotes (Windows-1252), SetAttachment (a path, in the file system's bytes) */
typedef int (*TlPrdSetText)(const char* text, int length);
typedef int (*TlPrdGetTemplateMenu)(int position, char* buffer, int size);
typedef int (*TlPrdIntArg)(int value); /* nvCapUnInitializeHeldPRD, nvGetPRDSupportOptions */
typedef int (*TlPrdSetActivity)(const char* appName, int flag);
typedef int (*TlPrdSetExeInfo)(const TlPrdExeInfo* info, int flag);
typedef int (*TlPrdSetParentHwnd)(TlDrvWnd window, int flag);
typedef int (*TlPrdShSetAction)(int action, const char* appName, int flag);

/* Every entry point name, in table order. The program looks up all of them and calls only
 * those with a type above. */
#define TL_PRD_ENTRY_POINTS(X)                                                               \
    X(GetData) X(SetAllData) X(Start) X(TxEnd) X(CreateNewRecord) X(UpdateNewRecord)        \
    X(SetNotes) X(SetAttachment) X(SetTransferMode) X(SetQueryEx) X(SetData)                \
    X(nvCapSetActivity) X(nvCapSetMultipleData) X(nvCapAttachEmailContent)                  \
    X(nvCapCancelTransfer) X(SetPRDCallback) X(nvCapUnInitializeHeldPRD)                    \
    X(IsAppActive) X(RunApp) X(BringAppToFront) X(IsActiveHwnd) X(IsInstalled)              \
    X(ShakeHands) X(RunAppEx) X(nvSetExeInfo) X(nvSetParentHwnd)                            \
    X(GetLinkName) X(IsSource) X(IsDestination) X(GetInfo) X(GetCapability)                 \
    X(GetCapabilityEx) X(NvCapGetDbName) X(GetAppType) X(GetActiveDBName)                   \
    X(nvGetPRDSupportOptions)                                                               \
    X(DoSetup) X(DoSetupEx) X(getTagDetails) X(GetTemplateMenu) X(GetPRDMenu) X(SetPRDMenu) \
    X(nvCapSetPageDisplayMode) X(nvCapGetPropertyPageCount) X(nvCapGetPropertyPage)         \
    X(nvCapFreePagePtr) X(nvCapShowFieldValueSelectionBox) X(nvCapGetFieldProperties)       \
    X(nvCapGetMessageTextFromPRD) X(nvCapSetHelpType) X(nvCapGetMapNameCount)               \
    X(nvCapGetMapInfo) X(nvCapGetGroupsCount) X(nvCapGetGroupName) X(nvCapSetGroup)         \
    X(GetAccMgrDlgBox)                                                                      \
    X(GetAllData) X(GotoFirst) X(GotoLast) X(GotoPrev) X(GotoNext) X(NvCapIsLookUp)         \
    X(NvCapLookUp) X(ParseTextFromPRD) X(ShowParserDlg)                                     \
    X(SetHistory) X(GetHistory) X(SetMailinHistory) X(WriteRDBFile)                         \
    X(nvShSetAction) X(nvShSetActionEx)

/* ===================================================================================== */
/* Page-parser drivers (kind 1)                                                           */
/* ===================================================================================== */

/* ppdGetCapability bit: the driver delivers chains of bulk blocks instead of one record
 * per page. */
#define TL_PPD_CAP_BULK 4
/* ppdSetPpdOptions value with which every bulk run starts. */
#define TL_PPD_OPT_BULK 1
/* ppdGetUrlInfo: room for TL_PPD_URL_COUNT entries of TL_PPD_URL_SIZE bytes. */
#define TL_PPD_URL_COUNT 10
#define TL_PPD_URL_SIZE 1028

/* One page entry: a typed text. value is the driver's own; the program does not read it.
 * The types are the source enumeration's: per-page 1 first name, 2 last name, 9 and 10
 * address lines, 13 city, 14 state, 15 zip code, 16 country, 26 phone, 28 second phone,
 * 31 fax, 39 e-mail, 128..135 user fields; bulk 0 control ("CANCEL"), 35 resume link,
 * 36 mode, 59 search keyword, 128 snippet, 129 page number, 130 validation "Y"/"N",
 * 131 path of the page file. */
typedef struct TlPpdEnt {
    int32_t type;
    int32_t value;
    const char* text;
} TlPpdEnt;

#define TL_PPD_FIRST_NAME 1
#define TL_PPD_LAST_NAME 2
#define TL_PPD_ADDRESS1 9
#define TL_PPD_ADDRESS2 10
#define TL_PPD_CITY 13
#define TL_PPD_STATE 14
#define TL_PPD_ZIP 15
#define TL_PPD_COUNTRY 16
#define TL_PPD_PHONE 26
#define TL_PPD_PHONE2 28
#define TL_PPD_FAX 31
#define TL_PPD_EMAIL 39
#define TL_PPD_USER_FIRST 128
#define TL_PPD_USER_LAST 135
#define TL_PPD_BLK_CONTROL 0
#define TL_PPD_BLK_LINK 35
#define TL_PPD_BLK_MODE 36
#define TL_PPD_BLK_KEYWORD 59
#define TL_PPD_BLK_SNIPPET 128
#define TL_PPD_BLK_PAGE_NO 129
#define TL_PPD_BLK_VALIDATE 130
#define TL_PPD_BLK_PAGE_PATH 131

/* One bulk block: its entries and the next block of the chain (null for the last). The
 * reserved members are the driver's own; the program reads none of them. */
typedef struct TlPpdBlk {
    int32_t reserved0;
    const TlPpdEnt* entries;
    int32_t count;
    int32_t reserved[4];
    const struct TlPpdBlk* next;
} TlPpdBlk;

/* One URL pattern of the driver's site (not used by the program). */
typedef struct TlPpdUrlEnt {
    char url[TL_PPD_URL_SIZE];
} TlPpdUrlEnt;

/* Callbacks the program gives the driver, called on the driver's parse thread. Each answers
 * 1 taken, or -1 refused (Stop pressed, or nobody receives records any more): the driver
 * stops and returns from ppdParseFile. The driver's data need live only until the callback
 * returns. Save-address: the third and fifth values reach the program with the entries; the
 * fourth is not read. */
typedef int (*TlPpdStsCb)(const char* text, int code);
typedef int (*TlPpdAddrCb)(const TlPpdEnt* entries, int count);
typedef int (*TlPpdSvAddrCb)(const TlPpdEnt* entries, int count, int third, int fourth, int fifth);
typedef int (*TlPpdBlkAddrCb)(const TlPpdBlk* first);

/* Entry points the program calls. Paths and texts are Windows-1252. */
typedef int (*TlPpdParseFile)(const char* path);
typedef int (*TlPpdSetWnd)(TlDrvWnd window, int flag); /* ppdSetLastActiveWindow,
                                                          SetCallingAppMainWnd */
typedef int (*TlPpdSetStsCb)(TlPpdStsCb callback);
typedef int (*TlPpdSetAddrCb)(TlPpdAddrCb callback);
typedef int (*TlPpdSetSvAddrCb)(TlPpdSvAddrCb callback);
typedef int (*TlPpdSetBlkAddrCb)(TlPpdBlkAddrCb callback);
typedef int (*TlPpdGetWebInfo)(char* first, char* second, int size);
typedef int (*TlPpdGetTitleInfo)(char* title, char* second, int titleSize, int secondSize);
typedef int (*TlPpdGetUrlInfo)(char* name, int nameSize, TlPpdUrlEnt* urls, int count);
typedef int (*TlPpdIntArg)(int value); /* ppdGetCapability, ppdSetPPDCapability, ppdAbortAll,
                                          ppdSetPpdOptions */
/* The resume of the current item: the driver keeps both texts (null or empty: none). */
typedef int (*TlPpdGetResume)(const char** html, const char** text, int flag);

/* Every entry point name, in table order. The program looks up all of them and calls only
 * those with a type above. */
#define TL_PPD_ENTRY_POINTS(X)                                                               \
    X(ppdParseFile) X(ppdSetLastActiveWindow) X(ppdSetCallbackSetAddressFunction)            \
    X(ppdSetCallbackStatusFunction) X(ppdGetAddress) X(ppdGetWebInfo) X(ppdGetTitleInfo)     \
    X(ppdSetNSaveAddressCallbackFunction) X(ppdGetUrlInfo) X(ppdGetCapability)               \
    X(ppdSetPPDCapability) X(ppdSetCallingApplication) X(ppdGetResume) X(ppdFreeResume)      \
    X(ppdSetNSaveBulkAddressCallbackFunction) X(ppdAbortAll) X(ppdSetPpdOptions)             \
    X(SetCallingAppMainWnd)

/* ===================================================================================== */
/* E-mail personality drivers (kind 2)                                                    */
/* ===================================================================================== */

/* nvEPNGetSelectedEmails modes: the driver's whole folder item, or the e-mails selected in
 * the mail client. */
#define TL_EPN_MODE_SELECTED 0
#define TL_EPN_MODE_FOLDER 9

/* The e-mail object: built and owned by the driver, read by the program only during the
 * e-mail callback. Its texts are Qt strings (drivers are built with the program's compiler
 * and Qt), so it is complete only in C++; see below. */
typedef struct TlEpnEml TlEpnEml;

/* What the status callback receives: a record whose first member is the status text. */
typedef struct TlEpnSts {
    const char* text;
} TlEpnSts;

/* Callbacks the program gives the driver. E-mail callback: 1 taken, -1 refused (the run is
 * being aborted, or nobody receives e-mails any more): the driver stops and returns.
 * Status callback: 1 shown, -1 as above. */
typedef int (*TlEpnEmlCb)(TlEpnEml* eml);
typedef int (*TlEpnStsCb)(TlEpnSts* sts);

/* Entry points the program calls. */
typedef int (*TlEpnGetLinkName)(char* buffer, int size);
typedef int (*TlEpnGetInfo)(char* buffer, int size, int flag);
typedef int (*TlEpnIntArg)(int value); /* nvEPNGetCapability, nvEPNIsAppActive, nvEPNRunApp,
                                          nvEPNIsAppInstalled, nvEPNGetSelectedEmails */
typedef int (*TlEpnSetEmlCb)(TlEpnEmlCb callback, int flag);
typedef int (*TlEpnSetStsCb)(TlEpnStsCb callback, int flag);

/* Every entry point name, in table order. The program looks up all of them and calls only
 * those with a type above. */
#define TL_EPN_ENTRY_POINTS(X)                                                               \
    X(nvEmailGetPeronalityCount) X(nvEmailGetPersonalityDisplayName)                        \
    X(nvEmailPersonalitySetup) X(nvEmailPersonalityNameSetup) X(nvEmailDeletePersonality)   \
    X(nvEmailGetProperties) X(nvEmailSetPersonalityIndex) X(nvEmailGetNewEMailCount)        \
    X(nvEmailGetLen) X(nvEmailGetAttachmentCount) X(nvEmailGetAttachment)                   \
    X(nvEmailGetContent) X(nvEmailGetLinkName) X(nvEmailGetCheck)                           \
    X(nvEmailGetReturnAddress) X(nvEmailGetSMTPServer) X(nvEmailSetEmailCallback)           \
    X(nvEmailSetStatusCallback) X(nvEPNGetPropPageCount) X(nvEPNGetPropPagePtr)             \
    X(nvEPNFreePagePtr) X(nvEPNGetMessageTextFromEPN) X(nvEPNSetHelpType) X(nvEPNGetInfo)   \
    X(nvEPNDisplayProcessFolders) X(nvEPNGetCapability) X(nvEPNIsAppActive) X(nvEPNRunApp)  \
    X(nvEPNIsAppInstalled) X(nvEPNGetSelectedEmails) X(nvEPNGetFolderSelPagePtr)            \
    X(nvEPNGetSelectedFolders) X(nvEPNProcessEmailFolder)

#ifdef __cplusplus
} /* extern "C" */

#include <QString>
#include <QStringList>

/* The e-mail object. The header lines end in CR LF; attachments are full paths of files the
 * driver saved and keeps. values[TL_EPN_VAL_REFUSED] is set to 1 by the program when it
 * refuses the e-mail during an abort; the other values are the driver's own. */
#define TL_EPN_VAL_COUNT 5
#define TL_EPN_VAL_REFUSED 3
struct TlEpnEml {
    QString header;
    QString body;
    QStringList attachments;
    int32_t values[TL_EPN_VAL_COUNT];
};

static_assert(sizeof(void*) == 8, "drivers are 64-bit");
static_assert(sizeof(TlPrdFldEnt) == 16, "field entry: cap id, length, text pointer");
static_assert(offsetof(TlPrdFldEnt, capId) == 0 && offsetof(TlPrdFldEnt, length) == 4 &&
                  offsetof(TlPrdFldEnt, text) == 8,
              "field entry layout");
static_assert(sizeof(TlPpdEnt) == 16 && offsetof(TlPpdEnt, value) == 4 && offsetof(TlPpdEnt, text) == 8,
              "page entry: type, value, text pointer");
static_assert(sizeof(TlPpdBlk) == 48 && offsetof(TlPpdBlk, entries) == 8 && offsetof(TlPpdBlk, count) == 16 &&
                  offsetof(TlPpdBlk, next) == 40,
              "bulk block layout");
static_assert(sizeof(TlPpdUrlEnt) == 1028, "URL entry is 1028 bytes");
static_assert(sizeof(TlPrdExeInfo) == 1568, "program-information block is 1568 bytes");
static_assert(offsetof(TlPrdExeInfo, productName) == 260 && offsetof(TlPrdExeInfo, version) == 520 &&
                  offsetof(TlPrdExeInfo, reserved) == 780 && offsetof(TlPrdExeInfo, workDir) == 1040 &&
                  offsetof(TlPrdExeInfo, programDir) == 1300 && offsetof(TlPrdExeInfo, value1) == 1560 &&
                  offsetof(TlPrdExeInfo, value2) == 1564,
              "program-information block layout");
#else
_Static_assert(sizeof(TlPrdExeInfo) == 1568, "program-information block is 1568 bytes");
#endif

#endif /* TALENTRA_DRVAPI_H */
