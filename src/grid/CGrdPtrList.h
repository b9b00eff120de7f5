#pragma once
// The small indexed list that holds the grid's fonts and cell types: an entry keeps its
// index for the list's life (there is no removal), the first free entry is reused, and the
// array grows by 10. The list owns only its array, never the objects.
#include <array>
#include <new>
#include <vector>

template <class T>
class CGrdPtrList {
public:
    static constexpr int kGrow = 10;

    // The new entry's index, or -1 when the array cannot grow.
    int Ad(T* ptr, int prm, const std::array<int, 4>& vals = {})
    {
        if (m_inUse == int(m_ents.size())) {
            try {
                m_ents.resize(m_ents.size() + kGrow);
            } catch (const std::bad_alloc&) {
                return -1;
            }
        }
        for (int i = 0; i < int(m_ents.size()); ++i) {
            Ent& e = m_ents[std::size_t(i)];
            if (e.inUse) continue;
            e = Ent{true, ptr, prm, vals};
            ++m_inUse;
            return i;
        }
        return -1;
    }
    T* GtPtr(int idx) const { return Vld(idx) && m_ents[std::size_t(idx)].inUse ? m_ents[std::size_t(idx)].ptr : nullptr; }
    // 1 outside the array, 2 for a free entry, else 0.
    int StPrm(int idx, int prm)
    {
        if (!Vld(idx)) return 1;
        Ent& e = m_ents[std::size_t(idx)];
        if (!e.inUse) return 2;
        e.prm = prm;
        return 0;
    }
    int GtPrm(int idx) const { return Vld(idx) ? m_ents[std::size_t(idx)].prm : 0; }
    int GtCnt() const { return m_inUse; }
    int GtAlloc() const { return int(m_ents.size()); }

private:
    struct Ent {
        bool inUse = false;
        T* ptr = nullptr;
        int prm = 0;
        std::array<int, 4> vals{};
    };
    bool Vld(int idx) const { return idx >= 0 && idx < int(m_ents.size()); }

    std::vector<Ent> m_ents;
    int m_inUse = 0;
};
