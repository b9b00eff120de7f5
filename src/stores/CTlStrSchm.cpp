/*
 * Builds each of the store's four table definitions once, on first use, from a column-definition
 * text, and derives from them every statement and check the store runs on those tables. MkTbl
 * parses "name TYPE" texts into columns, and AddNmbrd appends numbered text columns. CrtSql and
 * InsSql make the statements, IsOwnSchm compares a database's schema with what CrtSql makes, and
 * WdthQrys makes one query per table for values outside their column. Before binding, ClVal fits
 * each cell text to its column.
 */
#include "CTlStrSchm.h"

#include "CDbAcc.h"

#include <QLocale>
#include <QStringList>

#include <utility>

namespace {

// Column definitions in the form "name TYPE[ PRIMARY KEY], ...".
CDbTbl MkTbl(const QString& nme, const QString& defs)
{
    CDbTbl t{nme, {}};
    for (const QString& d : defs.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // simplified collapses runs of spaces, so " vMapName VARCHAR(100) PRIMARY KEY" splits into
        // name, type, then "PRIMARY", which sets pk; any later words are ignored.
        const QStringList w = d.simplified().split(QLatin1Char(' '));
        CDbCl cl{w.value(0), w.value(1), 0, w.size() > 2 && w.value(2) == QLatin1String("PRIMARY")};
        if (cl.typ.startsWith(QLatin1String("VARCHAR(")))
            cl.wdth = cl.typ.mid(8, cl.typ.size() - 9).toInt();
        t.cls.push_back(std::move(cl));
    }
    return t;
}

void AddNmbrd(CDbTbl& t, const char* bs, int cnt, int wdth)
{
    // Numbered from 1: base "vUserCol" with count 8 adds vUserCol1 to vUserCol8, each a VARCHAR of
    // that width and none a key.
    for (int i = 1; i <= cnt; ++i)
        t.cls.push_back({QString::fromLatin1(bs) + QString::number(i), QStringLiteral("VARCHAR(%1)").arg(wdth), wdth, false});
}

}  // namespace

int CDbTbl::ClIdx(QStringView cl) const
{
    for (int i = 0; i < int(cls.size()); ++i)
        if (cls[std::size_t(i)].nme == cl) return i;
    return -1;
}

QString CDbTbl::CrtSql(const QString& asNme) const
{
    QStringList defs;
    for (const CDbCl& c : cls) {
        QString d = c.nme + QLatin1Char(' ') + c.typ;
        // Jet compared texts without case; the history finds contacts that way.
        if (c.wdth > 0) d += QLatin1String(" COLLATE ") + QLatin1String(CDbAcc::kNoCsColl);
        if (c.pk) d += QLatin1String(" PRIMARY KEY");
        defs << d;
    }
    // With asNme the same columns make a table under another name; the definition's own name stays
    // for InsSql and the checks.
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(asNme.isEmpty() ? nme : asNme, defs.join(QLatin1String(", ")));
}

QString CDbTbl::InsSql() const
{
    QStringList nms;
    QStringList qs;
    for (const CDbCl& c : cls) {
        nms << c.nme;
        // One placeholder per column in table order, so values must be bound in the order of cls,
        // for example Val(i, text) for i from 0.
        qs << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(nme, nms.join(QLatin1String(", ")), qs.join(QLatin1String(", ")));
}

CDbVal CDbTbl::Val(int i, const QString& txt) const { return CTlStrSchm::ClVal(cls.at(std::size_t(i)), txt); }

const CDbTbl& CTlStrSchm::RecHstry()
{
    // Function-local static: built on the first call, then the same object is returned every time.
    static const CDbTbl t = MkTbl(QStringLiteral("TBL_RECORD_HISTORY"),
        QStringLiteral("vContactName VARCHAR(100), vContactEmail VARCHAR(100), vTruncatedFilePath VARCHAR(200), "
                       "vActualFilePath VARCHAR(200), vEmailSubjectName VARCHAR(200), vEmailUniqueId VARCHAR(100), "
                       "nVisited INT, vRecruitmentStatus VARCHAR(100), vRejectedKeywords VARCHAR(255), "
                       "vTransferredDestPath VARCHAR(200), vTransferredApp VARCHAR(100), vTransferred INT, "
                       "vJobCategory VARCHAR(100), nCommentsMailDbRowNo INT"));
    return t;
}

const CDbTbl& CTlStrSchm::MapNmeStr()
{
    static const CDbTbl t = MkTbl(QStringLiteral("TBL_MAP_NAME_STORE"),
        QStringLiteral("vMapName VARCHAR(100) PRIMARY KEY, vDescription VARCHAR(255), dCreateDate DATETIME, "
                       "vGUID VARCHAR(255), vKeywords VARCHAR(255)"));
    return t;
}

const CDbTbl& CTlStrSchm::SrchRsltsStr()
{
    static const CDbTbl t = [] {
        CDbTbl r = MkTbl(QStringLiteral("TBL_SEARCHRESULTSSTORE"),
            QStringLiteral(
                "vGUID VARCHAR(255), nActualRecordNo INT, vIsTransferred VARCHAR(20), vResumeChecked VARCHAR(10), "
                "vResumeVisited VARCHAR(10), vPrefStateCityCol VARCHAR(10), vBlacklisted VARCHAR(10), vFileType VARCHAR(10), "
                "nCalRelPercent INT, vRankOfRecord VARCHAR(255), vFirstName VARCHAR(255), vLastName VARCHAR(255), "
                "vCity VARCHAR(255), vState VARCHAR(255), vZip VARCHAR(255), vPhone1 VARCHAR(255), vEmail1 VARCHAR(255), "
                "nExperience INT, vResumeAgeText VARCHAR(255), vJobOfRecord VARCHAR(255), vTwoLineText VARCHAR(255), "
                "vAddress1 VARCHAR(255), vAddress2 VARCHAR(255), vCountry VARCHAR(255), vPhone2 VARCHAR(255), "
                "vFax VARCHAR(255), vResumeShortPath VARCHAR(255), vFileName VARCHAR(255), vCompletePath VARCHAR(255), "
                "vModifiedDate VARCHAR(255), vRecordTypes VARCHAR(255), vIsInterested VARCHAR(255), nTotRelevanceCol INT, "
                "vModDateSortCol VARCHAR(255), vCell VARCHAR(255), vPager VARCHAR(255), vEmail2 VARCHAR(255), "
                "vWeb VARCHAR(255), vbIsParsed VARCHAR(255), vTransferedDestination VARCHAR(255), vEmailBody VARCHAR(255), "
                "vActualBodyPath VARCHAR(255), vAttachments VARCHAR(255), vAttachmentCnt VARCHAR(255), "
                "vKeywordsFoundin VARCHAR(255), vParseFileNames VARCHAR(255), vEmailSubject VARCHAR(255), "
                "vMailDataCCList VARCHAR(255), vMailDataToList VARCHAR(255), vMailFromList VARCHAR(255), "
                "vEpnNameCol VARCHAR(255), vEmailMsgIdCol VARCHAR(255), vMailDbRowNo VARCHAR(255), "
                "vActualParseFilePath VARCHAR(255), vConvertedFilePath VARCHAR(255), vGooglePageNo VARCHAR(255), "
                "vGoogleOrigPath VARCHAR(255), nGoogleViewMailDbNo INT"));
        // The numbered columns follow nGoogleViewMailDbNo: 58 named plus 18 numbered, 76 columns
        // in all. SvdClMp has 76 entries in that same order.
        AddNmbrd(r, "vUserCol", 8, 255);
        AddNmbrd(r, "vReservedCol", 10, 255);
        return r;
    }();
    return t;
}

const CDbTbl& CTlStrSchm::SrchRsltsUsrFlds()
{
    static const CDbTbl t = [] {
        CDbTbl r = MkTbl(QStringLiteral("TBL_SEARCHRESULTS_USERFIELDS_STORE"), QStringLiteral("vGUID VARCHAR(255)"));
        AddNmbrd(r, "vUserCol", 8, 20);
        AddNmbrd(r, "vReservedCol", 7, 20);
        return r;
    }();
    return t;
}

const std::vector<CSvdCl>& CTlStrSchm::SvdClMp()
{
    using S = CSvdCl;
    static const std::vector<CSvdCl> mp = [] {
        // Entry i describes column i of SrchRsltsStr. Row columns are not in table order: vEmail1
        // reads back into row column 12, after vPhone1's 16. Row columns 3, 45 and 64 have no
        // entry.
        std::vector<CSvdCl> m{
            {-1, S::kGuid},  // vGUID
            {0, S::kCl},     // nActualRecordNo
            {1, S::kCl},     // vIsTransferred
            {2, S::kCl},     // vResumeChecked
            {4, S::kCl},     // vResumeVisited
            {5, S::kCl},     // vPrefStateCityCol
            {6, S::kCl},     // vBlacklisted
            {7, S::kCl},     // vFileType
            {8, S::kCl},     // nCalRelPercent
            {9, S::kCl},     // vRankOfRecord
            {10, S::kCl},    // vFirstName
            {11, S::kCl},    // vLastName
            {13, S::kCl},    // vCity
            {14, S::kCl},    // vState
            {15, S::kCl},    // vZip
            {16, S::kCl},    // vPhone1
            {12, S::kCl},    // vEmail1
            {17, S::kExp},   // nExperience
            {18, S::kCl},    // vResumeAgeText
            {20, S::kCl},    // vJobOfRecord
            {21, S::kTwoLn}, // vTwoLineText
            {22, S::kCl},    // vAddress1
            {23, S::kCl},    // vAddress2
            {24, S::kCl},    // vCountry
            {25, S::kCl},    // vPhone2
            {26, S::kCl},    // vFax
            {27, S::kCl},    // vResumeShortPath
            {36, S::kCl},    // vFileName
            {37, S::kPth},   // vCompletePath
            {19, S::kCl},    // vModifiedDate
            {38, S::kCl},    // vRecordTypes
            {39, S::kCl},    // vIsInterested
            {40, S::kCl},    // nTotRelevanceCol
            {41, S::kCl},    // vModDateSortCol
            {42, S::kCl},    // vCell
            {43, S::kCl},    // vPager
            {44, S::kCl},    // vEmail2
            {46, S::kCl},    // vWeb
            {47, S::kCl},    // vbIsParsed
            {48, S::kCl},    // vTransferedDestination
            {49, S::kEmpt},  // vEmailBody: the body lives in the store mail database
            {50, S::kCl},    // vActualBodyPath
            {51, S::kCl},    // vAttachments
            {52, S::kCl},    // vAttachmentCnt
            {53, S::kCl},    // vKeywordsFoundin
            {54, S::kCl},    // vParseFileNames
            {55, S::kCl},    // vEmailSubject
            {56, S::kCl},    // vMailDataCCList
            {57, S::kCl},    // vMailDataToList
            {58, S::kCl},    // vMailFromList
            {59, S::kCl},    // vEpnNameCol
            {60, S::kCl},    // vEmailMsgIdCol
            {61, S::kCl},    // vMailDbRowNo
            {62, S::kCl},    // vActualParseFilePath
            {63, S::kCl},    // vConvertedFilePath
            {65, S::kCl},    // vGooglePageNo
            {66, S::kCl},    // vGoogleOrigPath
            {-1, S::kMlNo},  // nGoogleViewMailDbNo
        };
        for (int c = 28; c <= 35; ++c) m.push_back({c, S::kCl});  // vUserCol1 to 8
        // The reserved columns are saved empty and read back into no row column.
        for (int i = 0; i < 10; ++i) m.push_back({-1, S::kEmpt}); // vReservedCol1 to 10
        return m;
    }();
    return mp;
}

std::vector<CDbFrgnChk::CQry> CTlStrSchm::WdthQrys()
{
    // What QDateTime writes as ISO 8601: local time, UTC ("Z") or an offset; empty for a date
    // it cannot write.
    const QString dt = QStringLiteral("[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
    // The longest value the program writes is a text of 255 characters, under 1 kB: a value far
    // longer is refused unread, where the checks would read it into memory once per condition.
    constexpr int kMxByts = 1 << 20;
    std::vector<CDbFrgnChk::CQry> out;
    for (const CDbTbl* t : {&RecHstry(), &MapNmeStr(), &SrchRsltsStr(), &SrchRsltsUsrFlds()}) {
        // Each a condition that finds a value the program never writes and the reason it gives.
        // A value's type is read without its content, so those come first: a long text in a
        // column of numbers is refused without being read.
        std::vector<std::pair<QString, QString>> typs;
        std::vector<std::pair<QString, QString>> txts;
        const auto rsn = [&](const CDbCl& c, const char* what, const QString& dtl) {
            // Builds a SQL expression: a quoted text naming the table and column, joined by || to
            // dtl, which SQLite evaluates for the row found. The multi-argument arg fills all four
            // markers in one pass.
            return QStringLiteral("'%1, which this program never writes: %2.%3, ' || %4").arg(QLatin1String(what), t->nme, c.nme, dtl);
        };
        for (const CDbCl& c : t->cls) {
            const QString typ = QStringLiteral("'a value of type ' || typeof(%1)").arg(c.nme);
            if (c.wdth > 0) {
                // The length check names the width as the English locale writes it: for vMapName,
                // "length(vMapName) > 100" and "100".
                typs.emplace_back(QStringLiteral("typeof(%1) NOT IN ('text', 'null')").arg(c.nme),
                                  rsn(c, "a value other than a text in a text column", typ));
                txts.emplace_back(QStringLiteral("length(%1) > %2").arg(c.nme).arg(c.wdth),
                                  rsn(c, "a text longer than its column",
                                      QStringLiteral("printf('%,d', length(%1)) || ' characters where it holds %2'").arg(c.nme, QLocale(QLocale::English).toString(c.wdth))));
            } else if (c.typ == QLatin1String("INT")) {
                // An INT column gets only a type check: integers and NULL pass, while a real or a
                // text does not.
                typs.emplace_back(QStringLiteral("typeof(%1) NOT IN ('integer', 'null')").arg(c.nme),
                                  rsn(c, "a value other than a whole number in a number column", typ));
            } else if (c.typ == QLatin1String("DATETIME")) {
                typs.emplace_back(QStringLiteral("typeof(%1) NOT IN ('text', 'null')").arg(c.nme),
                                  rsn(c, "a value other than a date in a date column", typ));
                // Passes the empty text and the bare pattern, the pattern with a trailing Z, or
                // the pattern with a +hh:mm or -hh:mm offset. GLOB matches the whole text, with
                // case.
                txts.emplace_back(
                    QStringLiteral("NOT (%1 = '' OR %1 GLOB '%2' OR %1 GLOB '%2Z' OR %1 GLOB '%2[+-][0-9][0-9]:[0-9][0-9]')").arg(c.nme, dt),
                    rsn(c, "a text in a date column other than a date of the form yyyy-MM-ddTHH:mm:ss",
                        QStringLiteral("'a text of ' || printf('%,d', length(%1)) || ' characters'").arg(c.nme)));
            }
        }
        // A NULL makes every condition here NULL, which neither a WHEN nor the WHERE takes as
        // true, so NULL passes every check.
        QStringList whns;
        QStringList cnds;
        // Type conditions come first in both lists. CASE reports the first WHEN that holds, so a
        // value failing both its type and its length is refused for its type.
        for (const auto* l : {&typs, &txts})
            for (const auto& [cnd, why] : *l) {
                cnds << cnd;
                whns << QStringLiteral("WHEN %1 THEN %2").arg(cnd, why);
            }
        // Every table has a text column, so cnds is never empty. LIMIT 1 ends the scan at the
        // first offending row, and the English locale writes 1 << 20 as "1,048,576" in the
        // oversize reason.
        out.push_back({QStringLiteral("SELECT CASE %1 END FROM %2 WHERE %3 LIMIT 1")
                           .arg(whns.join(QLatin1Char(' ')), t->nme, cnds.join(QLatin1String(" OR "))),
                       QStringLiteral("%1"), kMxByts,
                       QStringLiteral("a value of more than %1 bytes, which this program never writes: %2").arg(QLocale(QLocale::English).toString(kMxByts), t->nme)});
    }
    return out;
}

QString CTlStrSchm::CntctIdxSql()
{
    // IsOwnSchm accepts this index only when its stored text, with spaces collapsed, equals this
    // exact statement.
    return QStringLiteral("CREATE INDEX IDX_RECORD_HISTORY_CONTACT ON TBL_RECORD_HISTORY (vContactName, vContactEmail)");
}

bool CTlStrSchm::IsOwnSchm(const std::vector<CDbSchmObj>& objs, QString* why)
{
    const auto no = [&](const QString& w) {
        if (why) *why = w;
        return false;
    };
    const CDbTbl* const tbls[] = {&RecHstry(), &MapNmeStr(), &SrchRsltsStr(), &SrchRsltsUsrFlds()};
    // The forms a table of the store may have been written in.
    const auto isFrm = [](const CDbTbl& t, const QString& sql) {
        const QString got = sql.simplified();
        const QString now = t.CrtSql().simplified();
        const QString bfr = QString(now).replace(QStringLiteral(" COLLATE ") + QLatin1String(CDbAcc::kNoCsColl),
                                                 QStringLiteral(" COLLATE NOCASE"));
        const QString bare = QStringLiteral("CREATE TABLE ") + t.nme + QLatin1Char(' ');
        const QString qtd = QStringLiteral("CREATE TABLE \"") + t.nme + QStringLiteral("\" ");
        for (const QString& f : {now, bfr}) {
            if (got == f) return true;
            // Only the quoted name is swapped for the bare one: CREATE TABLE "TBL_MAP_NAME_STORE"
            // (...) is compared as CREATE TABLE TBL_MAP_NAME_STORE (...).
            if (got.startsWith(qtd) && QString(got).replace(0, qtd.size(), bare) == f) return true;
        }
        return false;
    };
    // This is the name SQLite gives the index it makes for the text primary key of
    // TBL_MAP_NAME_STORE. That index has no SQL, hence the sqlNll test below.
    const QString autoIdx = QStringLiteral("sqlite_autoindex_") + MapNmeStr().nme + QStringLiteral("_1");
    QStringList seen;
    for (const CDbSchmObj& o : objs) {
        if (o.typ == QLatin1String("table")) {
            const CDbTbl* t = nullptr;
            for (const CDbTbl* c : tbls)
                if (c->nme.compare(o.nme, Qt::CaseInsensitive) == 0) t = c;
            if (!t) return no(QStringLiteral("a table of its own: %1").arg(o.nme));
            // Refused when the same table shows twice, when its object names another table, when
            // it has no SQL, or when its SQL is none of the accepted forms.
            if (seen.contains(t->nme) || o.tbl.compare(t->nme, Qt::CaseInsensitive) != 0 || o.sqlNll || !isFrm(*t, o.sql))
                return no(QStringLiteral("the table %1 differs from the store's").arg(t->nme));
            seen << t->nme;
        } else if (o.typ == QLatin1String("index")) {
            const bool own = (o.nme == autoIdx && o.sqlNll && o.tbl == MapNmeStr().nme) ||
                             (o.nme == QLatin1String("IDX_RECORD_HISTORY_CONTACT") && !o.sqlNll &&
                              o.tbl == RecHstry().nme && o.sql.simplified() == CntctIdxSql());
            if (!own) return no(QStringLiteral("an index of its own: %1").arg(o.nme));
        } else {
            // Any other kind, such as a view or trigger, is refused by its kind and name.
            return no(QStringLiteral("a %1: %2").arg(o.typ, o.nme));
        }
    }
    // Checked after the walk, so an empty list is refused with "no table TBL_RECORD_HISTORY".
    for (const CDbTbl* t : tbls)
        if (!seen.contains(t->nme)) return no(QStringLiteral("no table %1").arg(t->nme));
    return true;
}

CDbVal CTlStrSchm::ClVal(const CDbCl& cl, const QString& txt)
{
    // A DATETIME text is not cut, since its width is 0, and is returned unchanged below.
    if (cl.wdth > 0) return CtTo(txt, cl.wdth);
    if (cl.typ == QLatin1String("INT")) {
        bool ok = false;
        // " 42 " gives 42, while "", "4x" and "4.5" give 0, because toLongLong takes only a whole
        // decimal number.
        const qint64 n = txt.trimmed().toLongLong(&ok);
        return ok ? n : qint64(0);
    }
    return txt;
}

QString CTlStrSchm::CtTo(const QString& txt, int n)
{
    // A negative n, or a text no longer than n, comes back whole; an n of 0 gives the empty text.
    if (n < 0 || txt.size() <= n) return txt;
    // Cutting at 255 a text whose units 254 and 255 form one character keeps 254 units, one fewer
    // than the width, so the pair is not split.
    if (n > 0 && txt.at(n - 1).isHighSurrogate()) --n;
    return txt.left(n);
}
