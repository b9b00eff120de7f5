/*
 * Parses the container held in memory. open checks the header, gathers the allocation table's
 * sector ids from the header and from a chain of extra sectors, and loads that table. It then
 * reads the directory, the small-block table and the small-stream area through chain. stream finds
 * a directory entry by name and reads it through chain or miniChain, depending on its size. Both
 * readers go through walk, and every sector read adds to m_copied. All views point into the
 * caller's bytes, which must outlive the object.
 */
#include "CompoundFile.h"

#include "ByteOrder.h"

#include <algorithm>
#include <cstring>

namespace vzd {
namespace {
// The eight bytes every container must start with; hasSignature compares the file's first eight
// bytes against them.
constexpr char kSig[8] = {'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};
// Chain terminator in the allocation tables; walk stops when it reaches this id.
constexpr std::uint32_t kEnd = 0xFFFFFFFE;
// Highest value that open and sector accept as a real sector id; larger values are marks, not
// sectors.
constexpr std::uint32_t kMaxSid = 0xFFFFFFFA;
constexpr std::size_t kHeaderFatEntries = 109;
// Each directory entry takes this many bytes; open slices the directory chain into such records
// and drops a trailing partial one.
constexpr std::size_t kDirEntrySize = 128;
// Far more than any document holds (a few dozen, a few thousand with many embedded objects).
constexpr std::size_t kMaxDirEntries = 1u << 16;

// Follows a chain through its table from start, appending each unit it reaches, until the
// end mark, a unit past the table or the file, a unit seen before, or size bytes.
template <class UnitAt>
std::string walk(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t size, std::size_t units,
                 UnitAt unitAt)
{
    std::string out;
    // One flag for each unit id that can be both read and looked up. An id beyond either the table
    // or the data stops the walk, and a repeated id ends a cyclic chain.
    std::vector<bool> seen(std::min<std::size_t>(units, table.size()));
    std::uint32_t sid = start;
    while (sid != kEnd && sid < seen.size() && !seen[sid] && out.size() < size) {
        seen[sid] = true;
        std::string_view s;
        if (!unitAt(sid, s)) break;
        out.append(s);
        sid = table[sid];
    }
    // Whole units are appended, so the last one can overshoot: a 1000-byte stream in 512-byte
    // sectors reads two sectors (1024 bytes) and is cut back to 1000. A chain that ends early
    // leaves the result shorter than size.
    if (out.size() > size) out.resize(static_cast<std::size_t>(size));
    return out;
}
}  // namespace

bool CompoundFile::hasSignature(std::string_view bytes)
{
    // 512 bytes is the smallest file accepted, so every fixed header offset that open reads lies
    // inside the buffer.
    return bytes.size() >= 512 && std::memcmp(bytes.data(), kSig, sizeof kSig) == 0;
}

bool CompoundFile::sector(std::uint32_t sid, std::string_view& out) const
{
    if (sid > kMaxSid) return false;
    // Sector ids count from the end of the header, which fills the first sector-sized slot: with
    // 512-byte sectors, sector 0 starts at byte 512 and sector 3 at 2048.
    const std::uint64_t off = (static_cast<std::uint64_t>(sid) + 1) * m_sectorSize;
    if (off >= m_data.size()) return false;
    // A sector cut short by the end of the file yields only its remaining bytes; every byte handed
    // out is counted.
    out = m_data.substr(static_cast<std::size_t>(off), m_sectorSize);
    m_copied += out.size();
    return true;
}

std::uint32_t CompoundFile::realSectors() const
{
    // The header takes the first sector's place; a short last sector still counts.
    if (m_data.size() <= m_sectorSize) return 0;
    // Rounds up the bytes after the header: a 1600-byte file with 512-byte sectors has (1088 +
    // 511) / 512 = 3 sectors.
    return static_cast<std::uint32_t>((m_data.size() - m_sectorSize + m_sectorSize - 1) / m_sectorSize);
}

std::optional<CompoundFile> CompoundFile::open(std::string_view bytes)
{
    if (!hasSignature(bytes)) return std::nullopt;
    CompoundFile cf;
    cf.m_data = bytes;
    const std::uint16_t shift = rd16(bytes, 0x1E);
    const std::uint16_t miniShift = rd16(bytes, 0x20);
    // Only shifts 9 and 12 (512- or 4096-byte sectors) and a small-block shift of 6 (64 bytes) are
    // accepted, so the shifts below cannot overflow.
    if ((shift != 9 && shift != 12) || miniShift != 6) return std::nullopt;
    cf.m_sectorSize = 1u << shift;
    cf.m_miniSize = 1u << miniShift;
    cf.m_miniCutoff = rd32(bytes, 0x38);
    const std::uint32_t fatSectors = rd32(bytes, 0x2C);
    const std::uint32_t firstDir = rd32(bytes, 0x30);
    const std::uint32_t firstMiniFat = rd32(bytes, 0x3C);
    const std::uint32_t miniFatSectors = rd32(bytes, 0x40);
    std::uint32_t difat = rd32(bytes, 0x44);
    const std::uint32_t difatSectors = rd32(bytes, 0x48);

    // A file cannot have more sectors than its bytes hold.
    const std::uint64_t maxSectors = bytes.size() / cf.m_sectorSize + 1;
    // Counts larger than the file could hold are refused before any loop or vector depends on
    // them.
    if (fatSectors > maxSectors || difatSectors > maxSectors || miniFatSectors > maxSectors) return std::nullopt;

    std::vector<std::uint32_t> fatSids;
    // The first table sector ids sit in the header from 0x4C, up to 109 of them, and no more are
    // taken than fatSectors declares.
    for (std::size_t i = 0; i < kHeaderFatEntries && fatSids.size() < fatSectors; ++i)
        fatSids.push_back(rd32(bytes, 0x4C + 4 * i));
    const std::uint32_t perSector = cf.m_sectorSize / 4;
    // Each extra sector holds perSector - 1 ids and, in its last slot, the id of the next such
    // sector: 127 ids and a link with 512-byte sectors. The loop stops at the declared count, a
    // non-sector id or an unreadable sector.
    for (std::uint32_t k = 0; k < difatSectors && fatSids.size() < fatSectors && difat <= kMaxSid; ++k) {
        std::string_view s;
        if (!cf.sector(difat, s)) break;
        for (std::uint32_t i = 0; i + 1 < perSector && fatSids.size() < fatSectors; ++i) fatSids.push_back(rd32(s, 4 * i));
        difat = rd32(s, 4 * (perSector - 1));
    }
    // Entries for sectors the file does not have would only name data that is not there.
    const std::uint32_t real = cf.realSectors();
    // The table is capped at one entry per real sector, so no chain can reach an id past the data.
    cf.m_fat.reserve(std::min<std::size_t>(fatSids.size() * perSector, real));
    for (std::uint32_t sid : fatSids) {
        std::string_view s;
        if (cf.m_fat.size() >= real || !cf.sector(sid, s)) break;
        for (std::uint32_t i = 0; i < perSector && cf.m_fat.size() < real; ++i) cf.m_fat.push_back(rd32(s, 4 * i));
    }
    if (cf.m_fat.empty()) return std::nullopt;

    // The directory is read as an ordinary chain, capped at kMaxDirEntries records.
    const std::string dir = cf.chain(firstDir, static_cast<std::uint64_t>(kMaxDirEntries) * kDirEntrySize);
    for (std::size_t off = 0; off + kDirEntrySize <= dir.size(); off += kDirEntrySize) {
        const std::string_view e(dir.data() + off, kDirEntrySize);
        Entry en;
        const std::uint16_t nameLen = rd16(e, 0x40);
        // The stored length counts bytes including the terminator. At most 64 bytes are read and a
        // NUL stops early, so a length of 0 gives an empty name.
        for (std::size_t i = 0; i + 2 <= nameLen && i < 64; i += 2) {
            const char16_t c = rd16(e, i);
            if (!c) break;
            en.name.push_back(c);
        }
        en.type = rd8(e, 0x42);
        en.start = rd32(e, 0x74);
        en.size = rd32(e, 0x78);
        cf.m_entries.push_back(std::move(en));
    }
    // The first entry must have type 5; its start and size locate the small-stream area, and
    // stream skips it when matching names.
    if (cf.m_entries.empty() || cf.m_entries[0].type != 5) return std::nullopt;

    const std::string miniFat = cf.chain(firstMiniFat, static_cast<std::uint64_t>(miniFatSectors) * cf.m_sectorSize);
    for (std::size_t i = 0; i + 4 <= miniFat.size(); i += 4) cf.m_miniFat.push_back(rd32(miniFat, i));
    // The small-stream area is copied whole because miniChain slices its units out of this copy.
    cf.m_miniStream = cf.chain(cf.m_entries[0].start, cf.m_entries[0].size);
    return cf;
}

std::string CompoundFile::chain(std::uint32_t start, std::uint64_t size) const
{
    return walk(m_fat, start, size, realSectors(), [this](std::uint32_t sid, std::string_view& out) { return sector(sid, out); });
}

std::string CompoundFile::miniChain(std::uint32_t start, std::uint64_t size) const
{
    // Rounds up: a 200-byte small-stream area holds (200 + 63) / 64 = 4 units, the last one short.
    const std::size_t units = (m_miniStream.size() + m_miniSize - 1) / m_miniSize;
    return walk(m_miniFat, start, size, units, [this](std::uint32_t sid, std::string_view& out) {
        const std::uint64_t off = static_cast<std::uint64_t>(sid) * m_miniSize;
        if (off >= m_miniStream.size()) return false;
        out = std::string_view(m_miniStream).substr(static_cast<std::size_t>(off), m_miniSize);
        m_copied += out.size();
        return true;
    });
}

std::optional<std::string> CompoundFile::stream(std::u16string_view name) const
{
    // Entry 0 is skipped; the first type-2 entry whose name matches exactly wins.
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (e.type != 2 || e.name != name) continue;
        // Sizes below the cutoff live in the small-stream area: with a cutoff of 4096, a 4095-byte
        // stream is read in 64-byte units and a 4096-byte stream in sectors.
        if (e.size < m_miniCutoff) return miniChain(e.start, e.size);
        return chain(e.start, e.size);
    }
    return std::nullopt;
}

}  // namespace vzd
