// The entry points of a sample destination product driver, forwarded to its driver object.
#include "ProductDriver.h"

#define EXPORT extern "C" TL_DRV_EXPORT

EXPORT int GetLinkName(char* buffer) { return productDriver().getLinkName(buffer); }
EXPORT int GetInfo(int type, char* buffer, int size) { return productDriver().getInfo(type, buffer, size); }
// The driver only receives records, so it reports itself as a destination and never as a source.
EXPORT int IsSource() { return 0; }
EXPORT int IsDestination() { return 1; }
// A file destination is always there and always ready.
EXPORT int IsInstalled() { return 1; }
EXPORT int IsAppActive() { return 1; }
EXPORT int RunApp() { return productDriver().runApp(); }
EXPORT int BringAppToFront() { return 1; }
EXPORT int Start(int) { return 1; }
EXPORT int SetQueryEx(const char*, int) { return 1; }
// Ends the transfer by dropping any record begun but not completed; the held contact stays for
// later notes.
EXPORT int TxEnd() { return productDriver().endTransfer(); }
EXPORT int GetCapability() { return 0; }
EXPORT int GetCapabilityEx() { return 0; }
EXPORT int nvGetPRDSupportOptions(int)
{
    // Advertises home and business contacts, notes and links as the kinds of data this destination
    // accepts.
    return TL_PRD_OPT_HOME_CONTACT | TL_PRD_OPT_BUSINESS_CONTACT | TL_PRD_OPT_NOTES | TL_PRD_OPT_LINKS;
}
EXPORT int nvSetExeInfo(const TlPrdExeInfo* info, int) { return productDriver().setExeInfo(info); }
EXPORT int nvSetParentHwnd(TlDrvWnd window, int) { return productDriver().setParentWindow(window); }
// No held state needs releasing here; the held contact is kept by the driver object.
EXPORT int nvCapUnInitializeHeldPRD(int) { return 1; }
// Both setup entry points run the same dialog; the extended one's arguments are ignored.
EXPORT int DoSetupEx(const char*, int) { return productDriver().doSetup(); }
EXPORT int DoSetup() { return productDriver().doSetup(); }
EXPORT int getTagDetails(int capId, char* buffer, int size) { return productDriver().getTagDetails(capId, buffer, size); }
EXPORT int GetTemplateMenu(int position, char* buffer, int size)
{
    return productDriver().getTemplateMenu(position, buffer, size);
}
EXPORT int CreateNewRecord() { return productDriver().createNewRecord(); }
EXPORT int SetAllData(const TlPrdFldEnt* entries, int count) { return productDriver().setAllData(entries, count); }
// A file has no activity journal; the record itself is the trace of the transfer.
EXPORT int nvCapSetActivity(const char*, int) { return 1; }
EXPORT int SetNotes(const char* text, int length) { return productDriver().setNotes(text, length); }
EXPORT int SetAttachment(const char* path, int length) { return productDriver().setAttachment(path, length); }
EXPORT int UpdateNewRecord() { return productDriver().updateNewRecord(); }
EXPORT int GetData(int item, char* buffer, int size) { return productDriver().getData(item, buffer, size); }
// Actions are accepted and ignored, returning success so the program's transfer continues.
EXPORT int nvShSetAction(int, const char*, int) { return 1; }
