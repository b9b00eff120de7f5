#include "CFldExtStore.h"

#include "res/PrsrStrIds.h"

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
constexpr std::array<int, 4> kOrds2 = {5, 6, 8, 9};
constexpr std::array<int, 12> kOrds3 = {11, 12, 15, 16, 17, 18, 21, 24, 27, 28, 73, 74};

}  // namespace

CFldExtStore::CFldExtStore()
{
    // Looked up in the library itself rather than by global name, since several of our
    // libraries export entries named "ordinal_N". Loading it again only takes another
    // reference to the copy the program was started with.
    if (!m_lib.load(QString::fromLatin1(PrsrStrIds::FLDEX_DLL))) return;
    for (int o : kOrds2) m_tbl.fn2[static_cast<std::size_t>(o)] = m_lib.functionAt<FldxFn2>(o);
    for (int o : kOrds3) m_tbl.fn3[static_cast<std::size_t>(o)] = m_lib.functionAt<FldxFn3>(o);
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
