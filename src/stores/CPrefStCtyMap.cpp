/*
 * Keeps state-name flags as a vector of name and flag pairs in the order names were first added,
 * found by linear search, and moves them to and from one list file. Loading clears the entries,
 * reads the file through the list-file helpers and splits the text into entries, each ended by a
 * four-character terminator and split at its first separator into a trimmed name and a flag. A
 * file holding only white space seeds every name from usstates.txt with flag 0 instead. Saving
 * builds the same text from the entries and writes the whole file.
 */
#include "CPrefStCtyMap.h"

#include "core/AppObjs.h"
#include "core/CTxtFlHlpr.h"
#include "core/CUtls.h"
#include "platform/Paths.h"
#include "platform/TextMode.h"
#include "stores/LstFlUtl.h"

#include <algorithm>

namespace {
constexpr QStringView kEntrTrm = u"\u00A5\u00A5\u00A5\u00A5";
constexpr QChar kSep = QChar(0xBB);
}  // namespace

// A name already present keeps its place and only its flag changes, so a name repeated in the file
// keeps its first position and its last flag.
void CPrefStCtyMap::StPrefSt(const QString& nm, int flg)
{
    const auto it = std::find_if(m_Entrs.begin(), m_Entrs.end(), [&](const auto& e) { return e.first == nm; });
    if (it != m_Entrs.end()) it->second = flg;
    else m_Entrs.emplace_back(nm, flg);
}

int CPrefStCtyMap::GtPrefSt(const QString& nm, int& flg) const
{
    const auto it = std::find_if(m_Entrs.begin(), m_Entrs.end(), [&](const auto& e) { return e.first == nm; });
    if (it == m_Entrs.end()) return 0;
    flg = it->second;
    return 1;
}

int CPrefStCtyMap::GtEntr(int idx, QString& nm, int& flg) const
{
    if (idx < 0 || idx >= GtCnt()) return 0;
    const auto& e = m_Entrs[static_cast<std::size_t>(idx)];
    nm = e.first;
    flg = e.second;
    return 1;
}

QString CPrefStCtyMap::GtFlDir() const { return RunQt(QString(), [] { return GtLstFlDir(); }); }

int CPrefStCtyMap::GtFlPth(QString& path) const
{
    return RunQt(0, [&] { return GtLstFlPth(QStringLiteral("PrefStateCity.ctg"), path); });
}

void CPrefStCtyMap::PrsPrefStCty(QStringView txt)
{
    // Each pass cuts off one terminated entry, and text after the last terminator is dropped. An
    // entry without a separator is skipped. An entry of "Ohio", separator, "1" gives the name Ohio
    // with flag 1.
    for (qsizetype end = txt.indexOf(kEntrTrm); end >= 0; end = txt.indexOf(kEntrTrm)) {
        const QStringView entr = txt.first(end);
        txt = txt.mid(end + kEntrTrm.size());
        const qsizetype sep = entr.indexOf(kSep);
        if (sep < 0) continue;
        StPrefSt(TrmWs(entr.first(sep)).toString(), AtoI(entr.mid(sep + 1)));
    }
}

void CPrefStCtyMap::BldPrefStCtyTxt(QString& txt) const
{
    txt.clear();
    for (const auto& [nm, flg] : m_Entrs) {
        txt += TrmWs(nm);
        txt += kSep;
        txt += QString::number(flg);
        txt += kEntrTrm;
    }
}

void CPrefStCtyMap::LdUsStts()
{
    const std::optional<QString> txt =
        TextMode::readText(Paths::join(GtUtls()->GtExeDir(), QStringLiteral("usstates.txt")));
    if (!txt) return;
    for (const QString& line : TextMode::lines(*txt)) {
        const QStringView nm = TrmWs(line);
        // A blank line names no state.
        if (!nm.isEmpty()) StPrefSt(nm.toString(), 0);
    }
}

void CPrefStCtyMap::LdPrefStCty()
{
    RunQt(0, [&] {
        m_Entrs.clear();
        QString path;
        if (!GtFlPth(path)) return 0;
        QString txt;
        if (!RdLstFl(path, txt)) return 0;
        // A file that cannot be located or read leaves the map empty, and the state list is not
        // loaded.
        if (!TrmWs(txt).isEmpty()) PrsPrefStCty(txt);
        else LdUsStts();
        return 1;
    });
}

int CPrefStCtyMap::SvPrefStCty() const
{
    return RunQt(-1, [&] {
        QString txt;
        BldPrefStCtyTxt(txt);
        QString path;
        if (!GtFlPth(path)) return -1;
        return CTxtFlHlpr().WrtWhlFl(path, txt) == 1 ? 1 : -1;
    });
}
