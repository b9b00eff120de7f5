#pragma once
// Reader of the compound-file container that holds Word 97-2003 documents: sector chains,
// the directory and the small-stream area. A chain visits each sector the file really has
// at most once and no stream is longer than the file, so a damaged or hostile file yields
// short or missing streams, never a loop or more data than it holds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vzd {

class CompoundFile {
public:
    static bool hasSignature(std::string_view bytes);
    // Empty when the header or the allocation tables are unusable.
    static std::optional<CompoundFile> open(std::string_view bytes);

    // A stream of the file by name (any storage); empty when there is none.
    std::optional<std::string> stream(std::u16string_view name) const;
    // Bytes copied out of sectors so far (allocation tables, directory, streams): the work
    // a file made this reader do.
    std::uint64_t bytesCopied() const { return m_copied; }

private:
    struct Entry {
        std::u16string name;
        std::uint8_t type = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    std::string chain(std::uint32_t start, std::uint64_t size) const;
    std::string miniChain(std::uint32_t start, std::uint64_t size) const;
    bool sector(std::uint32_t sid, std::string_view& out) const;
    std::uint32_t realSectors() const;

    std::string_view m_data;
    std::uint32_t m_sectorSize = 512;
    std::uint32_t m_miniSize = 64;
    std::uint32_t m_miniCutoff = 4096;
    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_miniFat;
    std::vector<Entry> m_entries;
    std::string m_miniStream;
    mutable std::uint64_t m_copied = 0;
};

}  // namespace vzd
