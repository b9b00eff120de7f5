// The converter's entry points: file in, file out.
#define VZD_BUILDING
#include "VeZudidedir.h"

#include "Converter.h"
#include "Cp1252.h"

#include <libxml/parser.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace {

constexpr long kMaxInput = 256L * 1024 * 1024;
constexpr int kVersion = 500;
constexpr int kModePlainCompanion = 2;

// The companion path set by ordinal 5 for the next conversion, and the counters of the
// last one.
struct Companion {
    std::mutex lock;
    std::string path;
    VzdStats stats{};
};

Companion& companion()
{
    static Companion c;
    return c;
}

void keepStats(std::size_t inputBytes, const vzd::ReadStats& s)
{
    Companion& c = companion();
    const std::lock_guard<std::mutex> g(c.lock);
    c.stats = VzdStats{inputBytes, s.containerBytes, s.textBytes, s.paragraphs};
}

// Paths come as the file system's own bytes and are used as they are: a name that
// Windows-1252 cannot spell (Cyrillic, Polish) must still open.
std::string toFsPath(const char* path) { return path ? std::string(path) : std::string(); }

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileClose>;

bool readAll(const std::string& path, std::string& out)
{
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    if (std::fseek(f.get(), 0, SEEK_END) != 0) return false;
    const long size = std::ftell(f.get());
    if (size < 0 || size > kMaxInput || std::fseek(f.get(), 0, SEEK_SET) != 0) return false;
    out.resize(static_cast<std::size_t>(size));
    return std::fread(out.data(), 1, out.size(), f.get()) == out.size();
}

bool writeAll(const std::string& path, const std::string& bytes)
{
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return false;
    return std::fflush(f.get()) == 0;
}

}  // namespace

extern "C" {

int ordinal_1(void)
{
    xmlInitParser();
    return 1;
}

int ordinal_2(void) { return kVersion; }

int ordinal_3(const char* source, const char* target, int)
{
    std::string plainPath;
    {
        Companion& c = companion();
        const std::lock_guard<std::mutex> g(c.lock);
        plainPath.swap(c.path);
        c.stats = VzdStats{};
    }
    if (!source || !target || !*source || !*target) return VZD_ERR_ARGS;
    try {
        const std::string src = toFsPath(source);
        const std::string dst = toFsPath(target);
        std::string bytes;
        if (!readAll(src, bytes)) return VZD_ERR_READ;
        const vzd::InKind kind = vzd::detect(bytes, src);
        vzd::ReadStats stats;
        const auto doc = vzd::read(bytes, kind, &stats);
        keepStats(bytes.size(), stats);
        if (!doc) return VZD_ERR_FORMAT;
        if (!writeAll(dst, vzd::write(*doc, vzd::outKindFor(dst)))) return VZD_ERR_WRITE;
        if (kind == vzd::InKind::Html && !plainPath.empty() &&
            !writeAll(toFsPath(plainPath.c_str()), vzd::writeText(*doc)))
            return VZD_ERR_WRITE;
        return VZD_OK;
    } catch (...) {
        // Nothing may cross the C boundary; running out of memory on a huge document is a
        // failed conversion like any other.
        return VZD_ERR_FORMAT;
    }
}

int ordinal_4(void) { return 1; }

int vzd_stats(VzdStats* out)
{
    if (!out) return -1;
    Companion& c = companion();
    const std::lock_guard<std::mutex> g(c.lock);
    *out = c.stats;
    return 1;
}

int ordinal_5(const char* path, int mode)
{
    if (mode != kModePlainCompanion) return -1;
    Companion& c = companion();
    const std::lock_guard<std::mutex> g(c.lock);
    c.path = path ? path : "";
    return 1;
}

}
