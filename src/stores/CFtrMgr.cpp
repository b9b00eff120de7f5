/*
 * Holds the filter lists the search uses and moves them between memory and their sources. Job
 * categories, recruitment statuses and hot words are name and flag lines in the working folder,
 * state abbreviations come from a text file beside the executable, and preferred zips, cities and
 * states come from the settings. Each load reads its source without the mutex, builds a fresh
 * container, and takes the mutex only to move it into the member, so a reader sees either the old
 * list or the new one. Saves copy the list under the mutex and write it after releasing the mutex.
 * GtAlRcrtStsInArr and GtAlJbCtgInArr load their file on demand when the flag map is empty.
 */
#include "CFtrMgr.h"

#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CTxtFlHlpr.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/SttngsAcc.h"
#include "platform/Paths.h"
#include "platform/TextMode.h"
#include "stores/CPrefStCtyMap.h"
#include "stores/LstFlUtl.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// Separator between a name and its flag in every list line, and between a state name and its
// abbreviation in the abbreviation file.
constexpr QChar kSep = QChar(0xBB);
const QString kJbFl = QStringLiteral("myjobs.ctg");
const QString kStsFl = QStringLiteral("myranks.ctg");
const QString kHtFl = QStringLiteral("srchblacklist.ctg");

QString WrkFl(const QString& name) { return Paths::join(GtUtls()->GtWrkDir(), name); }

// One list line: the name, the separator, '1' for flag 1 and '0' for any other flag, then CR LF,
// so a flag of 2 is saved as 0.
QString LstLn(const QString& nme, int flg) { return nme + kSep + (flg == 1 ? u'1' : u'0') + QStringLiteral("\r\n"); }

// Each piece before a "," (also an empty one), then the rest when something is left of it.
// "-" separates as "," does and "*" stands for "0".
QStringList SpltPrefLst(const QString& key)
{
    QString val;
    CUtls::RdIniStr(QStringLiteral("PREFF_CITY_STATE"), key, val, GtUtls()->GtSttngsIniPth());
    QStringList out;
    // An unset or blank key gives an empty list.
    if (val.trimmed().isEmpty()) return out;
    val.replace(u'-', u',');
    val.replace(u'*', u'0');
    CUtls::SpltStr(val, u',', out);
    for (QString& s : out) s = s.trimmed();
    // The last piece again: lastIndexOf gives -1 when there is no comma, so the whole value is
    // taken; for "a,b" the rest is "b".
    const QString rest = val.mid(val.lastIndexOf(u',') + 1).trimmed();
    if (!rest.isEmpty()) out.append(rest);
    return out;
}

QDateTime ToMin(const QDateTime& when)
{
    // Drops seconds and milliseconds but keeps the time spec, so both compared dates stay in one
    // zone.
    return QDateTime(when.date(), QTime(when.time().hour(), when.time().minute()), when.timeSpec());
}

// The date of a file that does not exist: day zero of the stored date numbering.
QDateTime DtZero() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

}  // namespace

// Lines without the separator or with a blank name are skipped, and any flag text other than "1"
// counts as 0. A name seen twice is appended to nms twice, while flgs keeps the flag of its last
// line.
CFtrMgr::CNmdLst CFtrMgr::LdLstFl(const QString& flNme)
{
    CNmdLst lst;
    const QString txt = CTxtFlHlpr().RdWhlFl(WrkFl(flNme));
    // Text after the last CR LF is no line.
    qsizetype from = 0;
    // Each search starts at from, which moves past the CR LF just found.
    for (qsizetype end = txt.indexOf(QStringLiteral("\r\n")); end >= 0;
         end = txt.indexOf(QStringLiteral("\r\n"), from)) {
        const QStringView line = QStringView(txt).mid(from, end - from);
        from = end + 2;
        const qsizetype sep = line.indexOf(kSep);
        if (sep < 0) continue;
        const QString nme = TrmWs(line.left(sep)).toString();
        if (nme.isEmpty()) continue;
        lst.nms.append(nme);
        lst.flgs.insert(nme, TrmWs(line.mid(sep + 1)) == u"1" ? 1 : 0);
    }
    return lst;
}

// Writes names in nms order and drops a name with no flag entry, so after ClrJbCtgMp the file
// written is empty. A duplicate name is written once per occurrence, each time with its single
// flag.
int CFtrMgr::SvLstFl(const QString& flNme, const CNmdLst& lst)
{
    QString txt;
    for (const QString& nme : lst.nms) {
        const auto it = lst.flgs.constFind(nme);
        if (it != lst.flgs.cend()) txt += LstLn(nme, *it);
    }
    return CTxtFlHlpr().WrtWhlFl(WrkFl(flNme), txt);
}

void CFtrMgr::LdJbCtgs()
{
    // The file is read before the mutex is taken, so readers are not held up by disk access.
    CNmdLst lst = LdLstFl(kJbFl);
    std::lock_guard lock(m_Mtx);
    m_JbCtgs = std::move(lst);
}

int CFtrMgr::SvJbCtgs()
{
    // The copy is taken under the mutex and written after unlocking, so a slow write does not
    // block readers; edits made during the write are not in the file.
    std::unique_lock lock(m_Mtx);
    const CNmdLst lst = m_JbCtgs;
    lock.unlock();
    return SvLstFl(kJbFl, lst);
}

void CFtrMgr::LdRcrtSts()
{
    CNmdLst lst = LdLstFl(kStsFl);
    std::lock_guard lock(m_Mtx);
    m_RcrtSts = std::move(lst);
}

int CFtrMgr::SvRcrtSts()
{
    std::unique_lock lock(m_Mtx);
    const CNmdLst lst = m_RcrtSts;
    lock.unlock();
    return SvLstFl(kStsFl, lst);
}

void CFtrMgr::LdHtWrds()
{
    CNmdLst lst = LdLstFl(kHtFl);
    std::lock_guard lock(m_Mtx);
    // Only the map is kept: hot words have no stored order, and SvHtWrds writes them in key order.
    m_HtWrds = std::move(lst.flgs);
}

int CFtrMgr::SvHtWrds()
{
    // GtHtWrdMp takes the mutex itself, so it is not held here.
    const QMap<QString, int> wrds = GtHtWrdMp();
    QString txt;
    for (auto it = wrds.cbegin(); it != wrds.cend(); ++it) txt += LstLn(TrmWs(it.key()).toString(), *it);
    return CTxtFlHlpr().WrtWhlFl(WrkFl(kHtFl), txt);
}

void CFtrMgr::RldAllFtrs()
{
    // LdAbbrs also reloads the preferred zips and cities.
    LdAbbrs();
    LdPrefSts();
    LdHtWrds();
}

void CFtrMgr::LdAbbrs()
{
    const std::optional<QString> txt = TextMode::readText(Paths::join(GtUtls()->GtExeDir(), QStringLiteral("Abbr.txt")));
    // Without the file both tables and the preferred zips and cities stay as they were, because
    // LdPrefZpCty is not reached.
    if (!txt) return;
    QMap<QString, QString> toAbbr;
    QMap<QString, QString> toSt;
    for (const QString& line : TextMode::lines(*txt)) {
        const qsizetype sep = line.indexOf(kSep);
        if (sep < 0) continue;
        const QString nme = TrmWs(QStringView(line).left(sep)).toString();
        const QString abbr = line.mid(sep + 1);
        // Names are keyed in lower case, so GtAbbrByStNme needs a lower-cased name. The
        // abbreviation keeps its spacing as a value but is trimmed as a key of the reverse table.
        // A repeated name or abbreviation keeps its last line.
        toAbbr.insert(nme.toLower(), abbr);
        toSt.insert(TrmWs(abbr).toString(), nme);
    }
    {
        std::lock_guard lock(m_Mtx);
        m_StToAbbr = std::move(toAbbr);
        m_AbbrToSt = std::move(toSt);
    }
    LdPrefZpCty();
}

void CFtrMgr::LdPrefZpCty()
{
    QStringList zips = SpltPrefLst(QStringLiteral("KEY_PREFF_ZIP"));
    QStringList ctys = SpltPrefLst(QStringLiteral("KEY_PREFF_CITY"));
    std::lock_guard lock(m_Mtx);
    m_PrefZips = std::move(zips);
    m_PrefCtys = std::move(ctys);
}

void CFtrMgr::LdPrefSts()
{
    CPrefStCtyMap map;
    map.LdPrefStCty();
    QMap<QString, int> sts;
    QString nme;
    int flg = 0;
    // GtEntr returning false ends the list. Entries whose flag is neither 0 nor 1 are left out, so
    // GtPrefSt reports them as unlisted.
    for (int i = 0; map.GtEntr(i, nme, flg); ++i)
        if (flg == 0 || flg == 1) sts.insert(nme, flg);
    std::lock_guard lock(m_Mtx);
    m_PrefSts = std::move(sts);
}

// The emptiness test and the load run under separate locks because the load function takes m_Mtx
// itself, and a std::mutex cannot be locked twice by one thread. A list whose names remain but
// whose flag map was cleared also counts as empty and is reloaded from its file. Names are
// appended to arr, which is not cleared first.
void CFtrMgr::GtSlctd(CNmdLst CFtrMgr::*lst, void (CFtrMgr::*ld)(), QStringList& arr)
{
    bool empty = false;
    {
        std::lock_guard lock(m_Mtx);
        empty = (this->*lst).flgs.isEmpty();
    }
    if (empty) (this->*ld)();
    std::lock_guard lock(m_Mtx);
    const CNmdLst& l = this->*lst;
    for (const QString& nme : l.nms)
        if (l.flgs.value(nme, 0) == 1) arr.append(nme);
}

void CFtrMgr::GtAlRcrtStsInArr(QStringList& arr)
{
    RunGrdVoid("GtAlRcrtStsInArr", [&] { GtSlctd(&CFtrMgr::m_RcrtSts, &CFtrMgr::LdRcrtSts, arr); });
}

void CFtrMgr::GtAlJbCtgInArr(QStringList& arr)
{
    RunGrdVoid("GtAlJbCtgInArr", [&] { GtSlctd(&CFtrMgr::m_JbCtgs, &CFtrMgr::LdJbCtgs, arr); });
}

int CFtrMgr::IsHtWrd(const QString& kwd) const
{
    std::lock_guard lock(m_Mtx);
    // A linear scan, because the map's keys compare case-sensitively; disabled words never match.
    for (auto it = m_HtWrds.cbegin(); it != m_HtWrds.cend(); ++it)
        if (*it == 1 && it.key().compare(kwd, Qt::CaseInsensitive) == 0) return 1;
    return 0;
}

void CFtrMgr::IntClmnValMap()
{
    std::lock_guard lock(m_Mtx);
    // Identity map for columns 1 to 35, so GtClmnVal(k) is k in that range; calling it again
    // changes nothing.
    for (int i = 1; i <= 35; ++i) m_ClmnVal.insert(i, i);
}

int CFtrMgr::GtClmnVal(int key) const
{
    std::unique_lock lock(m_Mtx);
    if (m_ClmnVal.isEmpty()) {
        // The mutex is released before logging, so WrtLg runs without it.
        lock.unlock();
        WrtLg(QStringLiteral("Column Value Not Set"));
        return 0;
    }
    return m_ClmnVal.value(key, 0);
}

QString CFtrMgr::GtPrefZipByIdx(int idx) const
{
    std::lock_guard lock(m_Mtx);
    // QStringList::value gives an empty string for a negative or too large index.
    return m_PrefZips.value(idx);
}

QString CFtrMgr::GtPrefCtyByIdx(int idx) const
{
    std::lock_guard lock(m_Mtx);
    return m_PrefCtys.value(idx);
}

int CFtrMgr::GtPrefZipCnt() const
{
    std::lock_guard lock(m_Mtx);
    return int(m_PrefZips.size());
}

int CFtrMgr::GtPrefCtyCnt() const
{
    std::lock_guard lock(m_Mtx);
    return int(m_PrefCtys.size());
}

QString CFtrMgr::GtAbbrByStNme(const QString& lwrNme) const
{
    std::lock_guard lock(m_Mtx);
    return m_StToAbbr.value(lwrNme);
}

QString CFtrMgr::GtStNmeByAbbr(const QString& abbr) const
{
    std::lock_guard lock(m_Mtx);
    return m_AbbrToSt.value(abbr);
}

CFtrMgr::CPrefLctns CFtrMgr::GtPrefLctns() const
{
    std::lock_guard lock(m_Mtx);
    // One lock covers all five copies, so they come from the same reload.
    return {m_PrefZips, m_PrefCtys, m_PrefSts, m_StToAbbr, m_AbbrToSt};
}

int CFtrMgr::GtPrefSt(const QString& nme, int& flg) const
{
    std::lock_guard lock(m_Mtx);
    const auto it = m_PrefSts.constFind(nme);
    // flg is left untouched when the state is not listed.
    if (it == m_PrefSts.cend()) return 0;
    flg = *it;
    return 1;
}

int CFtrMgr::IsResEligibWithFtr(const QString& path) const
{
    return RunGrd("IsResEligibWithFtr", 0, [&] {
        // Both sides at minute precision, as the stored dates carry no seconds.
        const QDateTime now = ToMin(QDateTime::currentDateTime());
        const QFileInfo fi(path);
        // A missing file gets the earliest date, so it fails cases 1 and 2 and any range that
        // starts after it.
        const QDateTime flDt = fi.exists() ? ToMin(fi.lastModified()) : DtZero();

        QList<int> kinds;
        // File kind is checked first: a file of a kind not checked in the options fails whatever
        // its date.
        GtChkFlTypArr(kinds);
        if (!kinds.contains(CUtls::GtFlTyp(path))) return 0;

        QList<int> crtr;
        GtDtFltrCrtr(crtr);
        // Only the first criterion decides. An empty list reads as 0, and 0 or any unknown value
        // lets every file of a checked kind pass.
        switch (crtr.value(0, 0)) {
        case 1:
            // Months count as 30 days each: a setting of 2 accepts files changed in the last 60
            // days, to the minute.
            return flDt >= now.addDays(-qint64(CUtls::GtIntVal(GtEdtPrvMnths())) * 30) ? 1 : 0;
        case 2:
            return flDt >= now.addDays(-qint64(CUtls::GtIntVal(GtEdtPrvDys()))) ? 1 : 0;
        case 3: {
            const QString fmt = QString::fromLatin1(kFltrDtFmt);
            const QDate frm = QDate::fromString(GtFrmDtStmp().trimmed(), fmt);
            const QDate to = QDate::fromString(GtToDtStmp().trimmed(), fmt);
            // A range that cannot be read lets nothing through rather than everything.
            if (!frm.isValid() || !to.isValid()) return 0;
            // The upper bound is midnight after the To day, so files from the whole To day pass;
            // both ends are inclusive.
            return (QDateTime(frm, QTime(0, 0)) <= flDt && flDt <= QDateTime(to.addDays(1), QTime(0, 0))) ? 1 : 0;
        }
        default:
            return 1;
        }
    });
}

QStringList CFtrMgr::GtRcrtStsNms() const
{
    std::lock_guard lock(m_Mtx);
    return m_RcrtSts.nms;
}

QMap<QString, int> CFtrMgr::GtRcrtStsMp() const
{
    std::lock_guard lock(m_Mtx);
    return m_RcrtSts.flgs;
}

void CFtrMgr::RstRcrtSts()
{
    std::lock_guard lock(m_Mtx);
    // Both the names and the flags are emptied.
    m_RcrtSts = {};
}

void CFtrMgr::AdRcrtSts(const QString& nme, int flg)
{
    std::lock_guard lock(m_Mtx);
    // There is no duplicate check: adding a name already present lists it twice in nms and
    // overwrites its flag.
    m_RcrtSts.nms.append(nme);
    m_RcrtSts.flgs.insert(nme, flg);
}

void CFtrMgr::ClrRcrtStsMp()
{
    std::lock_guard lock(m_Mtx);
    // The names stay without flags, so the next GtAlRcrtStsInArr replaces the whole list from its
    // file.
    m_RcrtSts.flgs.clear();
}

QStringList CFtrMgr::GtJbCtgNms() const
{
    std::lock_guard lock(m_Mtx);
    return m_JbCtgs.nms;
}

QMap<QString, int> CFtrMgr::GtJbCtgMp() const
{
    std::lock_guard lock(m_Mtx);
    return m_JbCtgs.flgs;
}

void CFtrMgr::RstJbCtgs()
{
    std::lock_guard lock(m_Mtx);
    m_JbCtgs = {};
}

void CFtrMgr::AdJbCtg(const QString& nme, int flg)
{
    std::lock_guard lock(m_Mtx);
    m_JbCtgs.nms.append(nme);
    m_JbCtgs.flgs.insert(nme, flg);
}

void CFtrMgr::ClrJbCtgMp()
{
    std::lock_guard lock(m_Mtx);
    m_JbCtgs.flgs.clear();
}

QMap<QString, int> CFtrMgr::GtHtWrdMp() const
{
    std::lock_guard lock(m_Mtx);
    return m_HtWrds;
}

void CFtrMgr::StHtWrdMp(const QMap<QString, int>& wrds)
{
    std::lock_guard lock(m_Mtx);
    m_HtWrds = wrds;
}
