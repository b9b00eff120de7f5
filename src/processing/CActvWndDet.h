#pragma once
// The table of an active-window detection service. Nothing fills it, so every call answers
// -1 and its callers take the clipboard road.
#include "platform/Desktop.h"

class CActvWndDet {
public:
    using DetFn = int (*)(WndId, int*, int);
    using CllFn = int (*)(WndId, int, int, int);
    using OthFn = int (*)();

    virtual ~CActvWndDet() = default;
    // The first entry point, -1 when it is absent.
    int DetActvWnd(WndId w, int* out, int flg) const { return m_pDet ? m_pDet(w, out, flg) : -1; }
    // The third and fourth entry points, -1 when absent.
    int Cll3(WndId w, int a, int b, int c) const { return m_pCll3 ? m_pCll3(w, a, b, c) : -1; }
    int Cll4(WndId w, int a, int b, int c) const { return m_pCll4 ? m_pCll4(w, a, b, c) : -1; }
    // The main window's destruction empties the table.
    void Rst() { *this = CActvWndDet(); }

private:
    DetFn m_pDet = nullptr;
    OthFn m_pEnt2 = nullptr;
    CllFn m_pCll3 = nullptr;
    CllFn m_pCll4 = nullptr;
    OthFn m_pEnt5 = nullptr;
};
