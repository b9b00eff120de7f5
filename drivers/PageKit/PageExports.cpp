// The entry points of a sample page-parser driver: the program's callbacks and settings kept
// for the parse, the names and capability of the driver's parser, and the parse itself.
#include "PageDoc.h"
#include "PageParser.h"
#include "platform/Win1252.h"

#include <QFile>

#include <atomic>
#include <cstring>

// C linkage keeps the exported names unmangled, so the program finds them by their plain names.
#define EXPORT extern "C" TL_DRV_EXPORT

namespace {

// Written by the registration calls and read during a parse; atomics let a call on one thread be
// seen by a parse running on another.
std::atomic<TlPpdStsCb> gStsCb{nullptr};
std::atomic<TlPpdAddrCb> gAddrCb{nullptr};
std::atomic<TlPpdSvAddrCb> gSvAddrCb{nullptr};
std::atomic<TlPpdBlkAddrCb> gBlkCb{nullptr};
std::atomic<int> gOptions{0};
std::atomic<bool> gAbort{false};

// Copies at most size-1 bytes and always terminates. Example: size 4 and "abcdef" give "abc"; a
// null buffer or non-positive size writes nothing.
void put(char* buffer, int size, const char* text)
{
    if (!buffer || size <= 0) return;
    std::strncpy(buffer, text, static_cast<std::size_t>(size) - 1);
    buffer[size - 1] = '\0';
}

}  // namespace

namespace pagekit {
bool aborted() { return gAbort.load(); }
bool status(const QString& text, int code)
{
    const TlPpdStsCb cb = gStsCb.load();
    // With no callback registered the status counts as accepted; only a return of -1 refuses it.
    return !cb || cb(drvText(text).constData(), code) != -1;
}
TlPpdAddrCb addressCallback() { return gAddrCb.load(); }
TlPpdSvAddrCb saveAddressCallback() { return gSvAddrCb.load(); }
TlPpdBlkAddrCb bulkCallback() { return gBlkCb.load(); }
int options() { return gOptions.load(); }
}  // namespace pagekit

EXPORT int ppdParseFile(const char* path)
{
    // Cleared at each start so a Stop from an earlier parse cannot end this one.
    gAbort = false;
    return path ? pageParser().parse(QFile::decodeName(path)) : 0;  // the file system's bytes
}
EXPORT int ppdSetLastActiveWindow(TlDrvWnd, int) { return 1; }
EXPORT int SetCallingAppMainWnd(TlDrvWnd, int) { return 1; }
EXPORT int ppdSetCallbackStatusFunction(TlPpdStsCb cb)
{
    gStsCb = cb;
    return 1;
}
EXPORT int ppdSetCallbackSetAddressFunction(TlPpdAddrCb cb)
{
    gAddrCb = cb;
    return 1;
}
EXPORT int ppdSetNSaveAddressCallbackFunction(TlPpdSvAddrCb cb)
{
    gSvAddrCb = cb;
    return 1;
}
EXPORT int ppdSetNSaveBulkAddressCallbackFunction(TlPpdBlkAddrCb cb)
{
    gBlkCb = cb;
    return 1;
}
EXPORT int ppdGetTitleInfo(char* title, char* second, int titleSize, int secondSize)
{
    put(title, titleSize, pageParser().title());
    // The second title is always empty.
    put(second, secondSize, "");
    return 1;
}
EXPORT int ppdGetWebInfo(char* first, char* second, int size)
{
    put(first, size, pageParser().linkName());
    put(second, size, pageParser().urlPattern());
    return 1;
}
EXPORT int ppdGetUrlInfo(char* name, int nameSize, TlPpdUrlEnt* urls, int count)
{
    put(name, nameSize, pageParser().linkName());
    // The name is filled even when the URL array is missing, though 0 is returned then; only the
    // first entry is written.
    if (!urls || count < 1) return 0;
    put(urls[0].url, TL_PPD_URL_SIZE, pageParser().urlPattern());
    return 1;
}
EXPORT int ppdGetCapability(int) { return pageParser().capability(); }
EXPORT int ppdSetPPDCapability(int) { return 1; }
EXPORT int ppdGetResume(const char** html, const char** text, int)
{
    // Null out-pointers fail with 0 before the parser is asked.
    if (!html || !text) return 0;
    return pageParser().resume(html, text);
}
EXPORT int ppdAbortAll(int flag)
{
    // A zero flag leaves the abort state unchanged; only a new parse clears it.
    if (flag) gAbort = true;
    return 1;
}
EXPORT int ppdSetPpdOptions(int options)
{
    gOptions = options;
    return 1;
}
