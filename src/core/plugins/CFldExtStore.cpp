#include "CFldExtStore.h"

#include <algorithm>
#include <cstring>

namespace {
struct FldCll {
    int ord;
    int flag;  // -1: the two-argument form
};

// By field type 0..18; type 19 asks nothing.
constexpr std::array<FldCll, 19> kCalls = {{
    {8, -1},  {5, -1},  {6, -1},  {9, -1},  {5, -1},  {11, 0}, {12, 0}, {15, 0}, {16, 0}, {17, 0},
    {18, 0},  {24, 0},  {24, 1},  {27, 0},  {73, 0},  {74, 0}, {21, 0}, {21, 1}, {28, 0},
}};
constexpr int kNoCallTyp = 19;

}  // namespace

CFldExtStore::CFldExtStore()
{
    // Bound by the loader when the program starts: taking the addresses here is what makes
    // the program need the library. Our run-time libraries export entries of the same names,
    // but they are loaded privately, so these names resolve to this library only.
    m_tbl.fn2[5] = &ordinal_5;
    m_tbl.fn2[6] = &ordinal_6;
    m_tbl.fn2[8] = &ordinal_8;
    m_tbl.fn2[9] = &ordinal_9;
    m_tbl.fn3[11] = &ordinal_11;
    m_tbl.fn3[12] = &ordinal_12;
    m_tbl.fn3[15] = &ordinal_15;
    m_tbl.fn3[16] = &ordinal_16;
    m_tbl.fn3[17] = &ordinal_17;
    m_tbl.fn3[18] = &ordinal_18;
    m_tbl.fn3[21] = &ordinal_21;
    m_tbl.fn3[24] = &ordinal_24;
    m_tbl.fn3[27] = &ordinal_27;
    m_tbl.fn3[28] = &ordinal_28;
    m_tbl.fn3[73] = &ordinal_73;
    m_tbl.fn3[74] = &ordinal_74;
}

CFldExtStore::CFldExtStore(const Tbl& tbl) : m_tbl(tbl) {}

int CFldExtStore::GtFld(int fldTyp, char* buf, int size)
{
    if (fldTyp < 0 || fldTyp > kNoCallTyp) return -1;
    if (fldTyp == kNoCallTyp) return 1;
    const FldCll c = kCalls[static_cast<std::size_t>(fldTyp)];
    char fld[FLDX_BUF_SIZE] = {};
    const auto o = static_cast<std::size_t>(c.ord);
    if (c.flag < 0) {
        if (m_tbl.fn2[o]) m_tbl.fn2[o](fld, FLDX_BUF_SIZE);
    } else if (m_tbl.fn3[o]) {
        m_tbl.fn3[o](fld, FLDX_BUF_SIZE, c.flag);
    }
    fld[FLDX_BUF_SIZE - 1] = '\0';
    if (buf && size > 0) {
        // The caller's buffer is always terminated, also when the field fills it.
        const std::size_t n = std::min(std::strlen(fld), static_cast<std::size_t>(size) - 1);
        std::memcpy(buf, fld, n);
        buf[n] = '\0';
    }
    return 1;
}
