#pragma once
// One address being verified by "Domicor.dll", which the program binds when it loads. The two
// address lines travel to the library as one street joined by the byte 0xC4.
#include "Domicor/Domicor.h"

#include <QString>

// The library's three entries; tests hand in their own set.
struct CAddrVrfFns {
    DmcSetComponentFn StCmp = nullptr;  // ordinal 1
    DmcVerifyFn Vrfy = nullptr;         // ordinal 2
    DmcGetComponentFn GtCmp = nullptr;  // ordinal 3
};

class CAddrVrfRec {
public:
    static constexpr char16_t kStrtSep = 0xC4;  // the same character in Windows-1252 and Unicode
    static constexpr int kBufSz = DMC_BUF_SIZE;

    CAddrVrfRec();  // the bound library's entries
    explicit CAddrVrfRec(const CAddrVrfFns& fns);
    virtual ~CAddrVrfRec();

    void Clr();
    // Trims every part; the street becomes line 1, 0xC4, line 2. The second line keeps its value.
    void StAddr(const QString& ln1, const QString& ln2, const QString& thrd, const QString& frth, const QString& ffth,
                const QString& sxth);
    // Sends components 0, 2, 3, 4, 5, verifies, reads the same components back; the verification's answer.
    int Vrfy();
    // Splits the street at its first 0xC4 into line 1 and the second line, then hands out all six.
    void GtAddr(QString& ln1, QString& ln2, QString& thrd, QString& frth, QString& ffth, QString& sxth);

    const QString& GtStrt() const { return m_strt; }

private:
    QString& cmpAt(int idx);

    QString m_strt;
    QString m_ln2;
    QString m_thrd;
    QString m_frth;
    QString m_ffth;
    QString m_sxth;
    CAddrVrfFns m_fns;
};
