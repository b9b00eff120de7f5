// A destination product driver for the driver-host tests. It behaves as "<its file>.cfg"
// (lines key=value) says and appends every call it receives to "<its file>.log", which
// outlives the library so the tests can check what happened at unload too.
#include "core/plugins/DrvApi.h"

#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every exported call shares this state. The mutex guards the configuration load and each log
// append, so calls from several host threads neither load twice nor write interleaved half lines.
struct State {
    std::mutex mutex;
    std::string path;
    std::map<std::string, std::string> cfg;
    // Set before the file is read, so a library whose .cfg is missing or unreadable keeps an empty
    // map, and every lookup falls back to its default.
    bool loaded = false;
};

// A function-local static is built on first use, so the first exported call creates it, not the
// loading of the library.
State& st()
{
    static State s;
    return s;
}

// dladdr on a function of this library yields the file the loader mapped it from, which is the
// name the test copied the driver in under. If the lookup fails, an empty string comes back.
std::string ownPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ownPath), &info) && info.dli_fname) return info.dli_fname;
    return {};
}

// Callers must hold the state mutex. Lines without '=' are skipped and a repeated key keeps its
// last value. The value runs to the end of the line, so "Info=3" maps "Info" to "3".
void ensureLoaded()
{
    State& s = st();
    if (s.loaded) return;
    s.loaded = true;
    s.path = ownPath();
    std::ifstream in(s.path + ".cfg");
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) s.cfg[line.substr(0, eq)] = line.substr(eq + 1);
    }
}

// Looks the key up under the lock and copies the value out before the lock is released.
std::string cfgStr(const char* key, const std::string& def)
{
    std::lock_guard lock(st().mutex);
    ensureLoaded();
    const auto it = st().cfg.find(key);
    return it == st().cfg.end() ? def : it->second;
}

// Base 0 lets the configuration use hex or octal: "0x40" gives 64 and "010" gives 8. An absent or
// empty value gives the default.
int cfgInt(const char* key, int def)
{
    const std::string v = cfgStr(key, "");
    return v.empty() ? def : std::stoi(v, nullptr, 0);
}

// The log is opened, appended and closed on every call, so each line is on disk as soon as the
// call returns.
void logLine(const std::string& line)
{
    std::lock_guard lock(st().mutex);
    ensureLoaded();
    std::ofstream out(st().path + ".log", std::ios::app);
    out << line << '\n';
}

// Lets a null text argument appear in the log as "(null)" instead of being streamed as a null
// pointer.
std::string txt(const char* p) { return p ? std::string(p) : std::string("(null)"); }

// Fills a buffer as the configuration says: the text, or (Overfill=1) every byte without a
// terminator.
int fill(char* buf, int size, const std::string& text)
{
    // A null buffer or a size of zero or less writes nothing and answers 0.
    if (!buf || size <= 0) return 0;
    if (cfgInt("Overfill", 0)) {
        std::memset(buf, 'X', static_cast<std::size_t>(size));
        return size;
    }
    // Copies at most size-1 bytes and terminates at the last byte: size 5 with "abcdef" leaves
    // "abcd" and answers 4.
    std::strncpy(buf, text.c_str(), static_cast<std::size_t>(size - 1));
    buf[size - 1] = '\0';
    return static_cast<int>(std::strlen(buf));
}

// Runs when the library is released; it must not touch State, which may be gone by then.
struct Unloader {
    // It opens a fresh stream on the path found again through dladdr, so the "unload" line follows
    // the lines of every earlier call.
    ~Unloader() { std::ofstream(ownPath() + ".log", std::ios::app) << "unload\n"; }
} gUnloader;

}  // namespace

// extern "C" keeps the exported names unmangled, so the host can find each entry point under the
// plain names below.
#define EXPORT extern "C" TL_DRV_EXPORT

EXPORT int GetLinkName(char* buf)
{
    logLine("GetLinkName");
    // The link name is written into a buffer of TL_DRV_TEXT_SIZE bytes, since this call receives
    // no size.
    return fill(buf, TL_DRV_TEXT_SIZE, cfgStr("LinkName", "Test Product"));
}
EXPORT int GetCapability() { logLine("GetCapability"); return cfgInt("Capability", 0); }
EXPORT int GetCapabilityEx() { logLine("GetCapabilityEx"); return cfgInt("CapabilityEx", 0); }
EXPORT int nvGetPRDSupportOptions(int f) { logLine("nvGetPRDSupportOptions " + std::to_string(f)); return cfgInt("SupportOptions", 15); }
EXPORT int GetInfo(int type, char* buf, int size)
{
    logLine("GetInfo " + std::to_string(type));
    // Only the one type named by Info is answered. With the default 0, GetInfo(0, ...) fills "info
    // 0" and returns 1; any other type returns 0 and leaves the buffer as it was.
    if (type != cfgInt("Info", 0)) return 0;
    fill(buf, size, "info " + std::to_string(type));
    return 1;
}
EXPORT int nvSetExeInfo(const TlPrdExeInfo* inf, int f)
{
    std::ostringstream o;
    // strnlen is bounded by each array's size, so the logged worklen and proglen never count past
    // the fields even when a field has no terminator.
    o << "nvSetExeInfo " << f << " exe=" << inf->exeName << "|prod=" << inf->productName << "|ver=" << inf->version
      << "|res=" << inf->reserved << "|v1=" << inf->value1 << "|v2=" << inf->value2
      << "|worklen=" << strnlen(inf->workDir, sizeof inf->workDir)
      << "|proglen=" << strnlen(inf->programDir, sizeof inf->programDir) << "|work=" << inf->workDir
      << "|prog=" << inf->programDir;
    logLine(o.str());
    return 1;
}
EXPORT int IsSource() { logLine("IsSource"); return cfgInt("IsSource", 0); }
EXPORT int IsDestination() { logLine("IsDestination"); return cfgInt("IsDestination", 1); }
EXPORT int IsInstalled() { logLine("IsInstalled"); return cfgInt("Installed", 1); }
EXPORT int IsAppActive() { logLine("IsAppActive"); return cfgInt("Active", 1); }
EXPORT int RunApp() { logLine("RunApp"); return 1; }
EXPORT int Start(int f) { logLine("Start " + std::to_string(f)); return 1; }
EXPORT int TxEnd() { logLine("TxEnd"); return 1; }
EXPORT int BringAppToFront() { logLine("BringAppToFront"); return 1; }
EXPORT int CreateNewRecord() { logLine("CreateNewRecord"); return 1; }
EXPORT int UpdateNewRecord() { logLine("UpdateNewRecord"); return 1; }
EXPORT int SetAllData(const TlPrdFldEnt* ents, int n)
{
    std::ostringstream o;
    o << "SetAllData " << n;
    // Each entry's text is taken by its length, not up to a terminator. Two entries log as
    // "SetAllData 2 1=Ann|2=Lee".
    for (int i = 0; ents && i < n; ++i) o << (i ? "|" : " ") << ents[i].capId << "=" << std::string(ents[i].text, static_cast<std::size_t>(ents[i].length));
    logLine(o.str());
    // SetAllDataSeq=a,b,c answers a, b, c to the first calls, then SetAllData.
    static int call = 0;
    std::istringstream seq(cfgStr("SetAllDataSeq", ""));
    std::string item;
    for (int i = 0; std::getline(seq, item, ','); ++i)
        if (i == call) {
            ++call;
            return std::stoi(item);
        }
    return cfgInt("SetAllData", 1);
}
EXPORT int nvCapSetActivity(const char* app, int f) { logLine("nvCapSetActivity " + txt(app) + " " + std::to_string(f)); return 1; }
EXPORT int SetNotes(const char* t, int n) { logLine("SetNotes " + std::to_string(n) + " " + txt(t)); return 1; }
EXPORT int SetAttachment(const char* t, int n) { logLine("SetAttachment " + std::to_string(n) + " " + txt(t)); return 1; }
EXPORT int GetData(int item, char* buf, int size)
{
    logLine("GetData " + std::to_string(item));
    // NoContact=1: the product has no current contact; NoContact=-5 answers abort.
    if (const int none = cfgInt("NoContact", 0)) return fill(buf, size, ""), none < 0 ? none : -1;
    return fill(buf, size, "item " + std::to_string(item));
}
// Tags=id:name,... names the fields (default: 200 "Skills"); Template=flags:text,... lists the
// template entries depth-first, a sub-menu's children after it, and TemplateTop the number of
// top-level ones (default: the one item "Skills"). -1 starts the walk again.
EXPORT int getTagDetails(int id, char* buf, int size)
{
    // This call is not logged. With Tags=200:Skills,150:Title, id 150 fills "Title"; an unknown id
    // answers 0 and leaves the buffer untouched.
    std::istringstream tags(cfgStr("Tags", "200:Skills"));
    std::string item;
    while (std::getline(tags, item, ','))
        if (const auto c = item.find(':'); c != std::string::npos && std::stoi(item.substr(0, c)) == id)
            return fill(buf, size, item.substr(c + 1));
    return 0;
}
EXPORT int GetTemplateMenu(int pos, char* buf, int size)
{
    // The walk position persists between calls. A pos other than -1 does not pick an entry; each
    // such call just takes the next one.
    static std::size_t cursor = 0;
    std::vector<std::pair<int, std::string>> tpl;
    std::istringstream in(cfgStr("Template", "64:Skills"));
    std::string item;
    while (std::getline(in, item, ','))
        if (const auto c = item.find(':'); c != std::string::npos)
            tpl.emplace_back(std::stoi(item.substr(0, c), nullptr, 0), item.substr(c + 1));
    logLine("GetTemplateMenu " + std::to_string(pos) + " " + std::to_string(size));
    if (pos == -1) {
        cursor = 0;
        // TemplateTop overrides the count. Without it the answer is the number of parsed entries.
        return cfgInt("TemplateTop", static_cast<int>(tpl.size()));
    }
    // Past the last entry the buffer gets an empty text and the answer is 0, on every further call
    // until a reset.
    if (cursor >= tpl.size()) return fill(buf, size, ""), 0;
    const auto& [flags, text] = tpl[cursor++];
    fill(buf, size, text);
    return flags;
}
EXPORT int nvCapUnInitializeHeldPRD(int f) { logLine("nvCapUnInitializeHeldPRD " + std::to_string(f)); return 1; }
EXPORT int nvSetParentHwnd(TlDrvWnd w, int f) { logLine("nvSetParentHwnd " + std::to_string(w) + " " + std::to_string(f)); return 1; }
EXPORT int nvShSetAction(int a, const char* app, int f) { logLine("nvShSetAction " + std::to_string(a) + " " + txt(app) + " " + std::to_string(f)); return 1; }
EXPORT int DoSetup() { logLine("DoSetup"); return 1; }
#ifndef TLPRD_OLD
// Built only when TLPRD_OLD is undefined, so a driver built with it exports neither of these two
// entry points.
EXPORT int DoSetupEx(const char* app, int f) { logLine("DoSetupEx " + txt(app) + " " + std::to_string(f)); return 1; }
EXPORT int SetQueryEx(const char* app, int f) { logLine("SetQueryEx " + txt(app) + " " + std::to_string(f)); return 1; }
#endif
