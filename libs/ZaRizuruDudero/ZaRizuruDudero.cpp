// The library's entry points. Each thread keeps the fields of its own last parse and its own
// handed-over text, so the worker and the main thread can both call in.
#define ZRD_BUILDING
#include "ZaRizuruDudero.h"

#include "common/Cp1252Table.h"

#include "ResumeParser.h"
#include "ResumeText.h"

#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace {

struct ThreadState {
    zrd::ParsedResume last;
    std::string handed;
};

ThreadState& state()
{
    thread_local ThreadState s;
    return s;
}

// No exception may cross the C boundary; the caller gets the failure value instead.
template <class F>
int guarded(int failure, F&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

// A path of the file system (UTF-8) in the parser's Windows-1252, for weighing a file's
// name against the text; a letter Windows-1252 has not becomes "?".
std::string fsToCp1252(std::string_view path)
{
    std::string out;
    for (std::size_t i = 0; i < path.size();) {
        const auto b = static_cast<unsigned char>(path[i]);
        char32_t c = b;
        std::size_t n = 1;
        if (b >= 0xF0) {
            n = 4;
        } else if (b >= 0xE0) {
            n = 3;
        } else if (b >= 0xC0) {
            n = 2;
        }
        if (n > 1) {
            if (i + n > path.size()) break;
            c = b & (0x7F >> n);
            for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(path[i + k]) & 0x3F);
        }
        i += n;
        char outB = '?';
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            outB = static_cast<char>(c);
        } else {
            for (int h = 0; h < 32; ++h)
                if (cp1252::kHigh[h] == c) outB = static_cast<char>(0x80 + h);
        }
        out.push_back(outB);
    }
    return out;
}

// The start of a text file, as much as the parser reads; nullopt when it cannot be read.
std::optional<std::string> readText(const char* path)
{
    if (!path || !*path) return std::nullopt;
    // Paths are the file system's own bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data(zrd::kMaxTextBytes, '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    if (in.bad()) return std::nullopt;
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

// A caller's text: at most `length` bytes (all when negative), never past its NUL.
std::string_view callerText(const char* text, int length)
{
    if (!text) return {};
    const std::size_t limit = length < 0 ? zrd::kMaxTextBytes : std::min<std::size_t>(static_cast<std::size_t>(length), zrd::kMaxTextBytes);
    return {text, strnlen(text, limit)};
}

bool blank(std::string_view text) { return zrd::trim(text).empty(); }

// The name of a file without its folder and extension: the program hands over the record's
// file path, and a file named after the candidate backs the name found in the text. "" for
// a handed-over text that is no path.
std::string_view fileTitleOf(std::string_view path)
{
    if (path.empty() || path.size() > 4096 || path.find_first_of("\r\n") != std::string_view::npos) return {};
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0 && name.size() - dot <= 5) name = name.substr(0, dot);
    else if (slash == std::string_view::npos) return {};
    return name;
}

int parseInto(std::string_view text, std::string_view fileTitle)
{
    ThreadState& s = state();
    // Fields of an earlier record must never be read as this one's.
    s.last = {};
    if (blank(text)) return 0;
    s.last = zrd::parseResume(text, zrd::currentYearMonth(), fileTitle);
    return 1;
}

// The title of the file handed over last, copied: the parse may replace the handed text.
std::string handedTitle() { return std::string(fileTitleOf(state().handed)); }

int detect(std::string_view text)
{
    if (blank(text)) return 0;
    return zrd::detectResume(text).resume ? 2 : 1;
}

}  // namespace

extern "C" {

int ordinal_1(const char* path, int /*mode*/, const char* /*extra*/)
{
    return guarded(-1, [&] {
        if (!path || !*path) return parseInto(state().handed, {});
        const auto text = readText(path);
        if (!text) {
            state().last = {};
            return 0;
        }
        return parseInto(*text, handedTitle());
    });
}

int ordinal_2(const char* sourcePath, const char* textPath, const char* subject, int /*kindA*/, int /*kindB*/,
              const char* /*extra*/)
{
    return guarded(-1, [&] {
        auto text = readText(textPath);
        if (!text) text = readText(sourcePath);
        const std::string src = fsToCp1252(callerText(sourcePath, -1));
        const int r = parseInto(text ? *text : std::string(), fileTitleOf(src));
        zrd::ParsedResume& last = state().last;
        // A mail whose body names nobody often names the sender in its subject.
        if (subject && last[zrd::FirstName].empty()) {
            std::string first, lastName;
            if (zrd::nameFromSubject(callerText(subject, -1), first, lastName)) {
                last[zrd::FirstName] = first;
                last[zrd::LastName] = lastName;
            }
        }
        return r;
    });
}

int ordinal_3(void) { return 0; }
int ordinal_4(void) { return 0; }
int ordinal_5(void) { return 0; }

int ordinal_6(int selector, char* buf, int size)
{
    if (!buf || size <= 0) return 0;
    buf[0] = '\0';
    if (selector < 0 || selector >= zrd::kFieldCount) return 0;
    const std::string& value = state().last.fields[static_cast<std::size_t>(selector)];
    const std::size_t n = std::min(value.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buf, value.data(), n);
    buf[n] = '\0';
    return value.empty() ? 0 : 1;
}

int ordinal_7(const char* path, int /*kind*/, const char* /*extra*/)
{
    return guarded(-1, [&] {
        const auto text = readText(path);
        return text ? detect(*text) : 0;
    });
}

int ordinal_8(const char* text, int length, int /*mode*/, int /*reserved*/)
{
    return guarded(-1, [&] {
        // Without a text of its own the call parses the text handed over before.
        if (!text) return parseInto(state().handed, {});
        return parseInto(callerText(text, length), handedTitle());
    });
}

int ordinal_9(const char* text, int /*kind*/, const char* /*extra*/)
{
    return guarded(-1, [&] { return detect(callerText(text, -1)); });
}

int ordinal_10(const char* text, int length, int /*reserved*/)
{
    return guarded(-1, [&] {
        state().handed.assign(callerText(text, length));
        return text ? 1 : 0;
    });
}

}  // extern "C"
