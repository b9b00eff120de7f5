/*
 * Keeps two tables of lines keyed by integer, one for the field map and one for the user-column
 * captions, each loaded from and saved to its own text-mode file. Loading first writes the table
 * of the file already loaded, then replaces it with the new text's lines; the path becomes the
 * table's file only after the text was read. Getters parse a stored line again on each call,
 * taking fields between separators, while setters build a whole line anew. Every public method
 * runs its body through RunGrd, and bad input is logged with WrtLg and returns 0.
 */
#include "CQvUsrFldMgr.h"

#include "core/CLogFile.h"
#include "core/CTxtFlHlpr.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "platform/TextMode.h"

#include <QStringView>
#include <functional>
#include <optional>

namespace {
constexpr QChar kSep = QChar(0xBB);
constexpr QStringView kOpn = u"<<";
constexpr QStringView kCls = u">>";

// Cap 5, name City, empty value and column 3 give "<<5", separator, "City", separator, separator,
// "3>>" and LF.
QString BldMapLn(int capId, const QString& fldNme, const QString& val, int colNo)
{
    return QStringLiteral("<<") + QString::number(capId) + kSep + fldNme + kSep + val + kSep + QString::number(colNo) + QStringLiteral(">>") +
           QLatin1Char('\n');
}

QString BldStsLn(int colId, const QString& caption, int num)
{
    return QStringLiteral("<<") + QString::number(colId) + kSep + caption + kSep + QString::number(num) + QStringLiteral(">>") + QLatin1Char('\n');
}

int IntVal(QStringView txt) { return CUtls::GtIntVal(txt.toString()); }

// The text before the next `mark`, moving `rest` past it; nothing when the mark is missing.
std::optional<QStringView> TkUpTo(QStringView& rest, QStringView mark)
{
    const qsizetype at = rest.indexOf(mark);
    if (at < 0) return std::nullopt;
    const QStringView head = rest.first(at);
    rest = rest.mid(at + mark.size());
    return head;
}

std::optional<QStringView> TkUpTo(QStringView& rest, QChar mark) { return TkUpTo(rest, QStringView(&mark, 1)); }

// The line after "<<" and its key; nothing when there is no "<<" or the key text is empty.
std::optional<QStringView> KyTxt(QStringView line, QStringView& rest)
{
    const qsizetype opn = line.indexOf(kOpn);
    if (opn < 0) return std::nullopt;
    rest = line.mid(opn + kOpn.size());
    // The key is the text between "<<" and the first separator after it.
    const std::optional<QStringView> key = TkUpTo(rest, kSep);
    if (!key || key->isEmpty()) return std::nullopt;
    return key;
}

// Creates a missing file, reads it in text mode, parses it and makes it the table's file.
int CrtNLd(const char* nm, const QString& path, QString& pthMbr, const std::function<int(const QString&)>& ld)
{
    const QString pfx = QStringLiteral(" -- CQvUsrFldMgr -- ") + QLatin1String(nm);
    if (path.isEmpty()) {
        WrtLg(pfx + QStringLiteral(" -- Invalid File Path -- "));
        return 0;
    }
    const std::optional<QString> txt = TextMode::readText(path, true);
    if (!txt) {
        WrtLg(pfx + QStringLiteral(" -- Open file failed -- "));
        return 0;
    }
    // The parser's result is not looked at: once the text was read, the path becomes the table's
    // file.
    ld(*txt);
    pthMbr = path;
    return 1;
}
}  // namespace

void CQvUsrFldMgr::PrsLns(const QString& txt, LnTbl& tbl)
{
    tbl.clear();
    QStringView rest = txt;
    // Text after the last LF is an unfinished line and is ignored.
    while (const std::optional<QStringView> line = TkUpTo(rest, QLatin1Char('\n'))) {
        QStringView after;
        const std::optional<QStringView> key = KyTxt(*line, after);
        // Lines without a key are dropped; of two lines with the same key, the later one stays.
        if (!key) continue;
        // The stored line keeps any text before "<<" and gets its LF back.
        tbl[IntVal(*key)] = line->toString() + QLatin1Char('\n');
    }
}

QString CQvUsrFldMgr::JnLns(const LnTbl& tbl)
{
    CJndStrLst jnd;
    // The map's key order sets the file order, so lines are written by ascending id, whatever
    // order they were read or set in.
    for (const auto& [key, line] : tbl) jnd.AdStr(line);
    return jnd.GtJndStr();
}

// Inclusive bounds: columns 28 through 35, the eight user columns.
int CQvUsrFldMgr::ChkUsrCol(int colId) { return colId >= kFrstUsrCol && colId <= kLstUsrCol ? 1 : 0; }

// ---- Field map -------------------------------------------------------------------------

int CQvUsrFldMgr::CrtNLdMapFle(const QString& path)
{
    return RunGrd("CQvUsrFldMgr", "CrtNLdMapFle", 0, [&] {
        return CrtNLd("CrtNLdMapFle", path, m_MapPth, [this](const QString& t) { return LdMpngs(t); });
    });
}

int CQvUsrFldMgr::LdMpngs(const QString& txt)
{
    return RunGrd("LdMpngs", 0, [&] {
        // The old table is written to its file before being replaced; on the first load no file is
        // set yet, so nothing is written.
        if (IsMapFleLdd()) SvMpngs();
        PrsLns(txt, m_MapLns);
        return 1;
    });
}

int CQvUsrFldMgr::SvMpngs()
{
    return RunGrd("SvMpngs", 0, [&] {
        // An empty table never overwrites the file.
        if (m_MapLns.empty() || !IsMapFleLdd()) return 0;
        if (!TextMode::writeText(m_MapPth, JnLns(m_MapLns))) {
            WrtLg(QStringLiteral(" -- SvMpngs -- Unable to open file: %1 -- ").arg(m_MapPth));
            return 0;
        }
        return 1;
    });
}

int CQvUsrFldMgr::StFldInf(int capId, const QString& fldNme, const QString& val, int colNo)
{
    return RunGrd("StFldInf", 0, [&] {
        // Ids run from 0 through kMaxCapId inclusive.
        if (capId < 0 || capId > kMaxCapId) {
            WrtLg(QStringLiteral(" -- StFldInf -- Invalid cap id -- "));
            return 0;
        }
        m_MapLns[capId] = BldMapLn(capId, fldNme, val, colNo);
        return 1;
    });
}

int CQvUsrFldMgr::GtFldInf(int capId, QString& fldNme, QString& val, int& colNo) const
{
    return RunGrd("GtFldInf", 0, [&] {
        if (capId < 0 || capId > kMaxCapId) {
            WrtLg(QStringLiteral(" -- GtFldInf -- Invalid cap id -- "));
            return 0;
        }
        const auto it = m_MapLns.find(capId);
        if (it == m_MapLns.end() || it->second.isEmpty()) return 0;
        // Each output is filled as soon as its field is found; a damaged line stops early.
        QStringView rest;
        const std::optional<QStringView> key = KyTxt(it->second, rest);
        // A line whose key does not read back as this id returns 1 with no output set.
        if (!key || IntVal(*key) != capId) return 1;
        const std::optional<QStringView> nme = TkUpTo(rest, kSep);
        if (!nme) return 1;
        fldNme = nme->toString();
        const std::optional<QStringView> v = TkUpTo(rest, kSep);
        if (!v) return 1;
        val = v->toString();
        // The column number ends at ">>"; without it, colNo keeps its old value.
        const std::optional<QStringView> no = TkUpTo(rest, kCls);
        if (no) colNo = IntVal(*no);
        return 1;
    });
}

int CQvUsrFldMgr::GtFldInfByNme(const QString& fldNme, QString& val, int& colNo) const
{
    return RunGrd("GtFldInf", 0, [&] {
        if (fldNme.isEmpty()) {
            WrtLg(QStringLiteral(" -- GtFldInf -- Invalid Field Name -- "));
            return 0;
        }
        if (m_MapLns.empty()) return 0;
        // Only the name is compared without case: a default text keeps its own, or the setup
        // page would store it lower-cased the next time it saves.
        for (const auto& [capId, line] : m_MapLns) {
            if (line.isEmpty()) continue;
            QStringView rest;
            if (!KyTxt(line, rest)) continue;
            const std::optional<QStringView> fld = TkUpTo(rest, kSep);
            // The loop does not stop at a match, so the last matching line in id order gives the
            // outputs; a match missing its ">>" may still have set val.
            if (!fld || fld->compare(fldNme, Qt::CaseInsensitive) != 0) continue;
            const std::optional<QStringView> v = TkUpTo(rest, kSep);
            if (!v) continue;
            val = v->toString();
            const std::optional<QStringView> no = TkUpTo(rest, kCls);
            if (!no) continue;
            colNo = IntVal(*no);
        }
        return 1;
    });
}

int CQvUsrFldMgr::GtFldCapIdArr(QList<int>& arr) const
{
    return RunGrd("GtFldCapIdArr", 0, [&] {
        arr.clear();
        // Ids come out ascending, including ids whose line is empty.
        for (const auto& [capId, line] : m_MapLns) arr.append(capId);
        return 1;
    });
}

// ---- User-column captions --------------------------------------------------------------

int CQvUsrFldMgr::CrtNLdStFle(const QString& path)
{
    return RunGrd("CQvUsrFldMgr", "CrtNLdStFle", 0, [&] {
        return CrtNLd("CrtNLdStFle", path, m_StsPth, [this](const QString& t) { return LdUISetts(t); });
    });
}

int CQvUsrFldMgr::LdUISetts(const QString& txt)
{
    return RunGrd("LdUISetts", 0, [&] {
        // The status table of the file already loaded is written back before the new text replaces
        // it.
        if (IsStsFleLdd()) SvFldUiSts();
        PrsLns(txt, m_StsLns);
        return 1;
    });
}

int CQvUsrFldMgr::SvFldUiSts()
{
    return RunGrd("CQvUsrFldMgr", "SvFldUiSts", 0, [&] {
        if (!IsStsFleLdd()) return 0;
        // Unlike SvMpngs, an empty table is still written and leaves the file empty.
        if (!TextMode::writeText(m_StsPth, JnLns(m_StsLns))) {
            WrtLg(QStringLiteral(" -- SvFldUiSts -- Unable to open file: %1 -- ").arg(m_StsPth));
            return 0;
        }
        // After a successful write, the table is emptied, so later gets find nothing until a file
        // is loaded again; a failed write keeps the table.
        m_StsLns.clear();
        return 1;
    });
}

int CQvUsrFldMgr::StFldUiSts(int colId, const QString& caption, int num)
{
    return RunGrd("CQvUsrFldMgr", "StFldUiSts", 0, [&] {
        if (!ChkUsrCol(colId)) {
            WrtLg(QStringLiteral(" -- CQvUsrFldMgr -- StFldUiSts -- Invalid cap id -- "));
            return 0;
        }
        m_StsLns[colId] = BldStsLn(colId, caption, num);
        return 1;
    });
}

int CQvUsrFldMgr::GtFldUiSts(int colId, QString& caption, int& num) const
{
    return RunGrd("CQvUsrFldMgr", "GtFldUiSts", 0, [&] {
        if (!ChkUsrCol(colId)) {
            WrtLg(QStringLiteral(" -- CQvUsrFldMgr -- GtFldUiSts -- Invalid col no -- "));
            return 0;
        }
        const auto it = m_StsLns.find(colId);
        if (it == m_StsLns.end() || it->second.isEmpty()) return 0;
        QStringView rest;
        const std::optional<QStringView> key = KyTxt(it->second, rest);
        if (!key || IntVal(*key) != colId) return 1;
        const std::optional<QStringView> cap = TkUpTo(rest, kSep);
        if (!cap) return 1;
        caption = cap->toString();
        const std::optional<QStringView> no = TkUpTo(rest, kCls);
        if (no) num = IntVal(*no);
        return 1;
    });
}

int CQvUsrFldMgr::RmvFldUiSts(int colId, const QString& caption, int num)
{
    return RunGrd("CQvUsrFldMgr", "StFldUiSts", 0, [&] {
        if (!ChkUsrCol(colId)) {
            WrtLg(QStringLiteral(" -- CQvUsrFldMgr -- StFldUiSts -- Invalid cap id -- "));
            return 0;
        }
        // target is the full line the arguments build. A stored line matches when its text up to
        // its last separator, which covers all but the number, occurs within target.
        const QString target = BldStsLn(colId, caption, num);
        for (auto it = m_StsLns.begin(); it != m_StsLns.end(); ++it) {
            const qsizetype last = it->second.lastIndexOf(kSep);
            // A line with no separator, or one starting with it, is skipped.
            if (last <= 0) continue;
            if (target.contains(QStringView(it->second).first(last))) {
                m_StsLns.erase(it);
                // Only the first match is erased; the loop must stop because erase invalidates the
                // iterator.
                break;
            }
        }
        return 1;
    });
}
