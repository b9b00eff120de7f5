#pragma once
// Little-endian reads that answer 0 past the end, so readers of outside files never step
// beyond their buffer.
#include <cstdint>
#include <string_view>

namespace vzd {

inline std::uint8_t rd8(std::string_view b, std::size_t at)
{
    return at < b.size() ? static_cast<std::uint8_t>(b[at]) : 0;
}

inline std::uint16_t rd16(std::string_view b, std::size_t at)
{
    if (at > b.size() || b.size() - at < 2) return 0;
    return static_cast<std::uint16_t>(rd8(b, at) | (rd8(b, at + 1) << 8));
}

inline std::uint32_t rd32(std::string_view b, std::size_t at)
{
    if (at > b.size() || b.size() - at < 4) return 0;
    return static_cast<std::uint32_t>(rd16(b, at)) | (static_cast<std::uint32_t>(rd16(b, at + 2)) << 16);
}

}  // namespace vzd
