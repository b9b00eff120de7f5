#include "CompoundFile.h"

#include "ByteOrder.h"

#include <cstring>

namespace vzd {
namespace {
constexpr char kSig[8] = {'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};
constexpr std::uint32_t kEnd = 0xFFFFFFFE;
constexpr std::uint32_t kMaxSid = 0xFFFFFFFA;
constexpr std::size_t kHeaderFatEntries = 109;
}  // namespace

bool CompoundFile::hasSignature(std::string_view bytes)
{
    return bytes.size() >= 512 && std::memcmp(bytes.data(), kSig, sizeof kSig) == 0;
}

bool CompoundFile::sector(std::uint32_t sid, std::string_view& out) const
{
    if (sid > kMaxSid) return false;
    const std::uint64_t off = (static_cast<std::uint64_t>(sid) + 1) * m_sectorSize;
    if (off >= m_data.size()) return false;
    out = m_data.substr(static_cast<std::size_t>(off), m_sectorSize);
    return true;
}

std::optional<CompoundFile> CompoundFile::open(std::string_view bytes)
{
    if (!hasSignature(bytes)) return std::nullopt;
    CompoundFile cf;
    cf.m_data = bytes;
    const std::uint16_t shift = rd16(bytes, 0x1E);
    const std::uint16_t miniShift = rd16(bytes, 0x20);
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
    if (fatSectors > maxSectors || difatSectors > maxSectors || miniFatSectors > maxSectors) return std::nullopt;

    std::vector<std::uint32_t> fatSids;
    for (std::size_t i = 0; i < kHeaderFatEntries && fatSids.size() < fatSectors; ++i)
        fatSids.push_back(rd32(bytes, 0x4C + 4 * i));
    const std::uint32_t perSector = cf.m_sectorSize / 4;
    for (std::uint32_t k = 0; k < difatSectors && fatSids.size() < fatSectors && difat <= kMaxSid; ++k) {
        std::string_view s;
        if (!cf.sector(difat, s)) break;
        for (std::uint32_t i = 0; i + 1 < perSector && fatSids.size() < fatSectors; ++i) fatSids.push_back(rd32(s, 4 * i));
        difat = rd32(s, 4 * (perSector - 1));
    }
    cf.m_fat.reserve(fatSids.size() * perSector);
    for (std::uint32_t sid : fatSids) {
        std::string_view s;
        if (!cf.sector(sid, s)) break;
        for (std::uint32_t i = 0; i < perSector; ++i) cf.m_fat.push_back(rd32(s, 4 * i));
    }
    if (cf.m_fat.empty()) return std::nullopt;

    const std::string dir = cf.chain(firstDir, UINT64_MAX);
    for (std::size_t off = 0; off + 128 <= dir.size(); off += 128) {
        const std::string_view e(dir.data() + off, 128);
        Entry en;
        const std::uint16_t nameLen = rd16(e, 0x40);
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
    if (cf.m_entries.empty() || cf.m_entries[0].type != 5) return std::nullopt;

    const std::string miniFat = cf.chain(firstMiniFat, static_cast<std::uint64_t>(miniFatSectors) * cf.m_sectorSize);
    for (std::size_t i = 0; i + 4 <= miniFat.size(); i += 4) cf.m_miniFat.push_back(rd32(miniFat, i));
    cf.m_miniStream = cf.chain(cf.m_entries[0].start, cf.m_entries[0].size);
    return cf;
}

std::string CompoundFile::chain(std::uint32_t start, std::uint64_t size) const
{
    std::string out;
    std::uint32_t sid = start;
    // Each sector at most once: a cycle in the table ends the chain.
    std::size_t steps = 0;
    while (sid != kEnd && sid < m_fat.size() && steps++ <= m_fat.size() && out.size() < size) {
        std::string_view s;
        if (!sector(sid, s)) break;
        out.append(s);
        sid = m_fat[sid];
    }
    if (out.size() > size) out.resize(static_cast<std::size_t>(size));
    return out;
}

std::string CompoundFile::miniChain(std::uint32_t start, std::uint64_t size) const
{
    std::string out;
    std::uint32_t sid = start;
    std::size_t steps = 0;
    while (sid != kEnd && sid < m_miniFat.size() && steps++ <= m_miniFat.size() && out.size() < size) {
        const std::uint64_t off = static_cast<std::uint64_t>(sid) * m_miniSize;
        if (off >= m_miniStream.size()) break;
        out.append(std::string_view(m_miniStream).substr(static_cast<std::size_t>(off), m_miniSize));
        sid = m_miniFat[sid];
    }
    if (out.size() > size) out.resize(static_cast<std::size_t>(size));
    return out;
}

std::optional<std::string> CompoundFile::stream(std::u16string_view name) const
{
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (e.type != 2 || e.name != name) continue;
        if (e.size < m_miniCutoff) return miniChain(e.start, e.size);
        return chain(e.start, e.size);
    }
    return std::nullopt;
}

}  // namespace vzd
