/*
 * Gives the application its store database: it creates the file with its four tables, opens it and
 * brings older stores to the current text order, keeps the record history keyed by contact name
 * and email, saves named result sets, and keeps comment texts in a separate mail store. Most
 * public operations run their body through RunGrd with the value they answer if it throws, take
 * the connection's lock, open the store through OpnTlStr, and derive a CCntct from the row's name
 * and email columns before they count, select, insert or update history rows. History updates
 * first append the row's comments to the mail store and keep the returned message number in the
 * history row. The mail store object is guarded by the recursive m_MlMtx, apart from the database
 * lock.
 */
#include "CTlStrAcc.h"

#include "CGrdDbStr.h"
#include "CKwdDta.h"
#include "CMlDbStr.h"
#include "CTlStrSchm.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "platform/Diag.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSet>


namespace {

// File name of the store, appended to m_Dir by the constructor and to the working folder by
// TlStrDbExsts.
const QString kDbNme = QStringLiteral("TlStore.mdb");
// Recruitment status text that ChkRecNvrShw matches exactly in the history.
const QString kNvrShw = QStringLiteral("Never Show - Remove from grid permanently");
// Separator that GtKwdMtchd appends after each keyword and splits the known keyword text on.
constexpr QChar kSep = QChar(0xBB);

// Grid-row columns the history reads and writes.
enum : int {
    // Indexes into a grid row's QStringList; kClEmlId is the highest, which is why
    // ChkRecAlrdyVstNUpd pads a row to kClEmlId + 1 cells before writing into it.
    kClTrnsfrd = 1,
    kClVstd = 4,
    kClRcrtSts = 9,
    kClFrst = 10,
    kClLst = 11,
    kClEml = 12,
    kClJbCtg = 20,
    kClKwds = 21,
    kClPth = 37,
    kClTrnDst = 48,
    kClEmlSbj = 55,
    kClTrnApp = 59,
    kClEmlId = 60,
};

// Routes every log line of this file through WrtLg.
void Lg(const QString& txt) { WrtLg(txt); }

// Binds a row of history values in the table's column order.
CDbPrms HstryPrms(const QStringList& vals)
{
    // Binds one parameter per history column, each converted by the column's Val. Past the end of
    // vals, value(i) gives an empty string, so a short list binds "" for the remaining columns.
    const CDbTbl& t = CTlStrSchm::RecHstry();
    CDbPrms p;
    for (int i = 0; i < int(t.cls.size()); ++i) p.push_back(t.Val(i, vals.value(i)));
    return p;
}

// Builds "UPDATE <table> SET a = ?, b = ?, ... WHERE vContactName = ? AND vContactEmail = ?" with
// the columns in table order. UpdHstry binds the column values first and the contact's name and
// email last, matching the placeholders.
QString UpdHstrySql()
{
    const CDbTbl& t = CTlStrSchm::RecHstry();
    QStringList sets;
    for (const CDbCl& c : t.cls) sets << c.nme + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE vContactName = ? AND vContactEmail = ?")
        .arg(t.nme, sets.join(QLatin1String(", ")));
}

// The keywords a "%s (%d), " keyword text names.
QSet<QString> NmdKwds(const QString& txt)
{
    // Example: "java (3), c++ (1), " splits on ')' into "java (3", ", c++ (1" and ", ". The first
    // two give "java" and "c++", and the last has no '(' and is skipped.
    QSet<QString> out;
    for (const QString& pc : txt.split(QLatin1Char(')'))) {
        const qsizetype o = pc.indexOf(QLatin1Char('('));
        if (o < 0) continue;
        QString k = pc.left(o);
        // Drops the comma, spaces or stray '(' that the previous entry left at the front of this
        // piece.
        while (!k.isEmpty() && (k.front() == QLatin1Char(',') || k.front().isSpace() || k.front() == QLatin1Char('(')))
            k.remove(0, 1);
        k = k.trimmed();
        if (!k.isEmpty()) out.insert(k);
    }
    return out;
}

// The save dialog writes "%B %d,%Y %H:%M:%S" in English; ISO 8601 is taken too.
QDateTime PrsSvTm(const QString& txt)
{
    // The C locale makes the English month names parse whatever the user's locale is. The two
    // patterns are tried in order and the first valid result wins. Text that neither pattern nor
    // ISO parsing accepts falls back to the current time, so the save goes ahead anyway.
    const QLocale c = QLocale::c();
    const QString t = txt.trimmed();
    for (const QString& f : {QStringLiteral("MMMM d,yyyy H:mm:ss"), QStringLiteral("MMMM dd,yyyy HH:mm:ss")}) {
        const QDateTime dt = c.toDateTime(t, f);
        if (dt.isValid()) return dt;
    }
    const QDateTime iso = CDbAcc::DtFrmDb(t);
    return iso.isValid() ? iso : QDateTime::currentDateTime();
}

int AskRplcBx(QWidget* owner)
{
    // Used when no window service is set. A modal box; only Yes answers 1, and any other way of
    // closing it answers 0.
    QMessageBox bx(QMessageBox::Critical, QStringLiteral("Talentra Pro v5.0"),
                   QStringLiteral("The given file name already exists. Do you want to replace it with the same name."),
                   QMessageBox::Yes | QMessageBox::No, owner);
    return bx.exec() == QMessageBox::Yes ? 1 : 0;
}

}  // namespace

// m_Pth is built from m_Dir in the initializer list, which works because m_Dir is declared before
// m_Pth. withSlash makes sure that appending the file name yields a path inside the folder. The
// mail store is opened at once.
CTlStrAcc::CTlStrAcc(QString dir)
    : m_Dir(Paths::withSlash(dir.isEmpty() ? GtUtls()->GtWrkDir() : dir)), m_Pth(m_Dir + kDbNme)
{
    OpnStrMlDb();
}

CTlStrAcc::~CTlStrAcc()
{
    // Taking the mail mutex makes the reset wait for a mail operation that another thread has
    // running.
    std::lock_guard lck(m_MlMtx);
    m_StrMlDb.reset();
    m_nStrMlDbOpn = 0;
}

// ---- The database file ------------------------------------------------------------------

int CTlStrAcc::CrtTlStrDb()
{
    // A table whose CREATE fails is only logged, and the result is still 1 once the file was
    // created and opened. The connection is closed at the end, so the next OpnTlStr really opens
    // the file and runs PrpCurFrm on it.
    return RunGrd("CrtTlStrDb", 0, [&]() -> int {
        auto lck = m_Db.Lck();
        if (m_Db.CrtDb(m_Pth) != 1) return 0;
        if (m_Db.OpnDb(m_Pth) != 1) return 0;
        const struct {
            const CDbTbl& tbl;
            const char* fldLn;
        } tbls[] = {
            {CTlStrSchm::RecHstry(), "#############Failed To Create CREATE_TABLE_RECORD_HISTORY_TABLE  ###################"},
            {CTlStrSchm::MapNmeStr(), "#############Failed To Create MAP NAME STORE TABLE ###################"},
            {CTlStrSchm::SrchRsltsStr(), "#############Failed To Create SEARCH RESULTS STORE TABLE ###################"},
            {CTlStrSchm::SrchRsltsUsrFlds(),
             "#############Failed To Create CREATING SAVED RECORDS USERFIELDS MAPPINGS TABLE ###################"},
        };
        for (const auto& t : tbls)
            if (m_Db.ExecuteDDL(t.tbl.CrtSql()) != 1) Lg(QString::fromLatin1(t.fldLn));
        m_Db.ClsDb();
        return 1;
    });
}

int CTlStrAcc::ChkNCrtTlStrDb()
{
    // An existing file answers 0, which here means nothing was created, not that something failed.
    return RunGrd("ChkNCrtTlStrDb", 0, [&]() -> int { return QFileInfo::exists(m_Pth) ? 0 : CrtTlStrDb(); });
}

int CTlStrAcc::OpnTlStr()
{
    return RunGrd("OpnTlStr", 0, [&]() -> int {
        auto lck = m_Db.Lck();
        // An open connection answers 1 at once, so PrpCurFrm runs only when the file is actually
        // opened.
        if (m_Db.IsOpn()) return 1;
        if (m_Db.OpnDb(m_Pth) != 1 || !m_Db.IsOpn()) return 0;
        // A table that cannot take the store's order stays as it is and the store opens: its
        // check costs a sort of the saved sets' names at each open, nothing more, until one of
        // the two sets is deleted.
        if (QString why; !PrpCurFrm(m_Db, &why)) qCWarning(lcStores) << "the store stays in its older form:" << why;
        return 1;
    });
}

bool CTlStrAcc::PrpCurFrm(CDbAcc& db, QString* why, bool whl)
{
    // The upgrade runs before the index is made. With whl, a failed upgrade returns before the
    // index; without whl, the index is still attempted.
    auto lck = db.Lck();
    QString upg;
    const bool ok = UpgrdTxtOrdr(db, whl, upg);
    if (!ok && whl) {
        if (why) *why = upg;
        return false;
    }
    // Every grabbed record looks its contact up two or three times and every saved row
    // updates it: without an index each was a scan of the whole history. Made on every
    // open, so stores made before it get it too; it takes the columns' text order.
    const bool idx = db.ExecuteDDL(CTlStrSchm::CntctIdxSql().replace(QLatin1String("CREATE INDEX "), QLatin1String("CREATE INDEX IF NOT EXISTS "))) == 1;
    // The reason reported is the upgrade's if there is one, then the index failure, and otherwise
    // empty.
    if (why) *why = !ok ? upg : idx ? QString() : QStringLiteral("the record history's contact index could not be made");
    return ok && idx;
}

bool CTlStrAcc::UpgrdTxtOrdr(CDbAcc& db, bool whl, QString& why)
{
    // Stores made before the store had a text order of its own declare SQLite's NOCASE,
    // which folds A-Z only. A table declared exactly as the store then made it takes the new
    // order in its declaration alone (the rows' bytes do not depend on a column's text order,
    // only an index's order does, and each of its indexes is built again), so the upgrade costs
    // no copy of the rows: a store of hundreds of megabytes needs no second one on disk. Any
    // other such table is rebuilt with the same columns and rows. Each table changes in one
    // transaction. A key whose names the new order reads as one (two saved sets' names that
    // differ only in the case of an accented letter) cannot take it: that is found first, by
    // one sort of the key, before any table changes, so such a table costs no rebuilt index at
    // any open; it stays as it was (with whl, every table does) and why names the two.
    auto lck = db.Lck();
    // asMd: the table's declaration is exactly what the older store made, so only the declaration
    // is rewritten. clsh: the table's key holds names the new order reads as one, or could not be
    // read, so the table is left alone.
    struct COld {
        const CDbTbl* t;
        bool asMd;
        bool clsh;
    };
    std::vector<COld> old;
    for (const CDbTbl* t : {&CTlStrSchm::RecHstry(), &CTlStrSchm::MapNmeStr(), &CTlStrSchm::SrchRsltsStr(),
                            &CTlStrSchm::SrchRsltsUsrFlds()}) {
        QString sql;
        // Reads the table's declaration. If there are several rows, the last one read wins.
        if (db.ExctQry(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?"), {t->nme}) == 1)
            while (db.MvNxt() == 1) sql = db.GtStr(QStringLiteral("sql"));
        // A missing table leaves sql empty and is skipped, as is a table already declared without
        // NOCASE.
        if (!sql.contains(QLatin1String("COLLATE NOCASE"), Qt::CaseInsensitive)) continue;
        // Rebuilds the older declaration by putting NOCASE back in place of the store's own
        // collation.
        const QString bfr = t->CrtSql().replace(QStringLiteral(" COLLATE ") + QLatin1String(CDbAcc::kNoCsColl), QStringLiteral(" COLLATE NOCASE"));
        // simplified() collapses runs of whitespace, so layout differences do not break the match.
        const QString got = sql.simplified();
        const QString qtd = QStringLiteral("CREATE TABLE \"") + t->nme + QStringLiteral("\" ");
        // The second test accepts a declaration that quotes the table name: CREATE TABLE "T" (...)
        // is rewritten to CREATE TABLE T (...) before it is compared.
        const bool asMd = got == bfr.simplified() ||
                          (got.startsWith(qtd) && QString(got).replace(0, qtd.size(), QStringLiteral("CREATE TABLE ") + t->nme + QLatin1Char(' ')) ==
                                                      bfr.simplified());
        old.push_back({t, asMd, false});
    }
    for (COld& o : old)
        for (const CDbCl& c : o.t->cls) {
            // Only primary-key columns with a positive width are checked for clashes.
            if (!c.pk || c.wdth <= 0) continue;
            // Names the order reads as one sort next to each other.
            if (db.ExctQry(QStringLiteral("SELECT %1 AS k FROM %2 ORDER BY %1 COLLATE %3").arg(c.nme, o.t->nme, QLatin1String(CDbAcc::kNoCsColl))) != 1) {
                o.clsh = true;
                if (why.isEmpty()) why = QStringLiteral("the names of %1 could not be read").arg(o.t->nme);
                continue;
            }
            QString prv;
            bool frst = true;
            // Read to the end, so that no statement keeps the file's read lock.
            while (db.MvNxt() == 1) {
                const QString k = db.GtStr(QStringLiteral("k"));
                // Only the first clash of a table sets clsh, and why keeps only the first reason
                // across all tables.
                if (!o.clsh && !frst && prv.compare(k, Qt::CaseInsensitive) == 0) {
                    o.clsh = true;
                    if (why.isEmpty())
                        why = QStringLiteral("the names \"%1\" and \"%2\" (%3) differ only in case, and this version reads them as one name")
                                  .arg(prv, k, o.t == &CTlStrSchm::MapNmeStr() ? QStringLiteral("saved results") : o.t->nme);
                }
                prv = k;
                frst = false;
            }
            // A read that failed partway also marks the table, so a key that was not fully checked
            // is never changed.
            if (db.QryFld()) {
                o.clsh = true;
                if (why.isEmpty()) why = QStringLiteral("the names of %1 could not be read").arg(o.t->nme);
            }
        }
    // Without whl the loop below still upgrades the tables that have no clash, but ok stays false,
    // so the result reports the clash.
    bool ok = why.isEmpty();
    if (!ok && whl) return false;
    for (const COld& o : old) {
        if (o.clsh) continue;
        const CDbTbl* t = o.t;
        const QString now = t->CrtSql();
        // Each table changes inside its own transaction; dn stays false from the first failed step
        // on.
        CDbTrn trn(db);
        bool dn = trn.IsOk();
        if (o.asMd) {
            // The schema version must be read (ver >= 0) before it is raised, so the new value is
            // one above the real one.
            int ver = -1;
            if (dn && db.ExctQry(QStringLiteral("PRAGMA schema_version")) == 1)
                while (db.MvNxt() == 1) ver = db.GtInt(QStringLiteral("schema_version"));
            dn = dn && ver >= 0 && db.ExecuteDDL(QStringLiteral("PRAGMA writable_schema = ON")) == 1;
            dn = dn && db.ExecuteDDL(QStringLiteral("UPDATE sqlite_schema SET sql = ? WHERE type = 'table' AND name = ?"), {now, t->nme}) == 1;
            // A new schema version makes the connection read the declaration again.
            dn = dn && db.ExecuteDDL(QStringLiteral("PRAGMA schema_version = %1").arg(ver + 1)) == 1;
            // Runs even after a failed step, so writable_schema is switched off again; its own
            // result is not checked.
            db.ExecuteDDL(QStringLiteral("PRAGMA writable_schema = OFF"));
            // The rows' bytes do not depend on the collation, but index order does, so the table's
            // indexes are rebuilt under the new declaration.
            dn = dn && db.ExecuteDDL(QStringLiteral("REINDEX %1").arg(t->nme)) == 1;
        } else {
            // Rebuild path: create a copy of the table under a temporary name with the current
            // declaration, copy the named columns, drop the old table and rename the copy. The
            // explicit column list matches the columns by name, not by position.
            const QString tmp = t->nme + QStringLiteral("_TLUPGRD");
            QStringList cls;
            for (const CDbCl& c : t->cls) cls << c.nme;
            const QString lst = cls.join(QLatin1String(", "));
            dn = dn && db.ExecuteDDL(t->CrtSql(tmp)) == 1 &&
                 db.ExecuteDDL(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(tmp, lst, t->nme)) == 1 &&
                 db.ExecuteDDL(QStringLiteral("DROP TABLE %1").arg(t->nme)) == 1 &&
                 db.ExecuteDDL(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(tmp, t->nme)) == 1;
        }
        // A step counts as done only once the commit succeeds.
        dn = dn && trn.Cmt() == 1;
        // Only the first failure is named, and only when no clash was reported before it.
        if (!dn && ok) why = QStringLiteral("%1 could not be brought to this version's form").arg(t->nme);
        ok = ok && dn;
        // With whl the first failure stops the work; without it, later tables are still attempted.
        if (!ok && whl) return false;
    }
    return ok;
}

int CTlStrAcc::ClsTlStr()
{
    auto lck = m_Db.Lck();
    if (!m_Db.IsOpn()) return 0;
    m_Db.ClsDb();
    return 1;
}

// Checks the working folder, not the folder an instance was given.
int TlStrDbExsts() { return QFileInfo::exists(GtUtls()->GtWrkDir() + kDbNme) ? 1 : 0; }

// ---- Shared pieces of the record history ------------------------------------------------

CTlStrAcc::CCntct CTlStrAcc::RdCntct(const QString& frst, const QString& lst, const QString& eml)
{
    // Fitted to the columns as stored, so a long name finds its own row again.
    const CDbTbl& t = CTlStrSchm::RecHstry();
    // Example: first "" and last "B" give " B", which is trimmed to "B". Both values are cut to
    // the widths of history columns 0 and 1, so a lookup matches the values an insert stored.
    return {CTlStrSchm::CtTo((frst + QLatin1Char(' ') + lst).trimmed(), t.cls[0].wdth),
            CTlStrSchm::CtTo(eml.trimmed(), t.cls[1].wdth)};
}

CTlStrAcc::CCntct CTlStrAcc::RdCntct(const QStringList& row)
{
    return RdCntct(row.value(kClFrst), row.value(kClLst), row.value(kClEml));
}

// The order matches the two placeholders vContactName = ? AND vContactEmail = ?.
CDbPrms CTlStrAcc::CntctPrms(const CCntct& c) { return {c.nme, c.eml}; }

// Answers -1 when the query fails or fails while reading. Otherwise the count comes from the
// single row the aggregate returns.
int CTlStrAcc::CntCntct(CDbAcc& db, const CCntct& c)
{
    auto lck = db.Lck();
    if (db.ExctQry(QStringLiteral("SELECT Count(*) AS TOTALCOUNT FROM TBL_RECORD_HISTORY "
                                  "WHERE vContactName = ? AND vContactEmail = ?"),
                   CntctPrms(c)) != 1)
        return -1;
    int cnt = 0;
    while (db.MvNxt() == 1) cnt = db.GtInt(QStringLiteral("TOTALCOUNT"));
    return db.QryFld() ? -1 : cnt;
}

// xtra is appended after the contact condition, and its parameters after the contact's, so the
// placeholders line up. The caller must step to the first row with MvNxt.
int CTlStrAcc::SlctCntct(CDbAcc& db, const CCntct& c, const QString& xtra, const CDbPrms& xtraPrms)
{
    CDbPrms p = CntctPrms(c);
    p.insert(p.end(), xtraPrms.begin(), xtraPrms.end());
    return db.ExctQry(QStringLiteral("SELECT * FROM TBL_RECORD_HISTORY WHERE vContactName = ? AND vContactEmail = ?") + xtra, p);
}

// The order must match the history table's columns: name, email, stripped path, path, subject,
// email id, visited, status, keywords cut to kKwdMx (254) characters, transfer destination,
// transfer app, transferred, job category and comment message number.
QStringList CTlStrAcc::HstryVals(const QStringList& row, const CCntct& c, const QString& kwds, int cmntNo)
{
    const QString pth = row.value(kClPth);
    return {c.nme,
            c.eml,
            CUtls::StrpPnctn(pth),
            pth,
            row.value(kClEmlSbj),
            row.value(kClEmlId),
            row.value(kClVstd),
            row.value(kClRcrtSts),
            CUtls::GtFstNChrs(kwds, kKwdMx),
            row.value(kClTrnDst),
            row.value(kClTrnApp),
            row.value(kClTrnsfrd),
            row.value(kClJbCtg),
            QString::number(cmntNo)};
}

// A new history row starts with empty keywords and comment number -1, meaning no message yet. On
// failure the SQL is logged and -1 is returned.
int CTlStrAcc::InsHstry(const QStringList& row, const CCntct& c, const char* tag)
{
    const QString sql = CTlStrSchm::RecHstry().InsSql();
    if (m_Db.ExecuteDDL(sql, HstryPrms(HstryVals(row, c, QString(), -1))) == 1) return 1;
    Lg(QStringLiteral(" -- %1 -- Query Failed: %2 -- ").arg(QString::fromLatin1(tag), sql));
    return -1;
}

// Comments come from the bus for this grid row index. The stored keyword text is the row's own
// text followed by the hit keywords it does not already name.
int CTlStrAcc::UpdHstry(const QStringList& row, const CCntct& c, int rwIdx, const char* tag)
{
    const QString cmnts = m_Bus ? m_Bus->GtCmtRResByIdx(rwIdx, 0) : QString();
    const QString kwds = (row.value(kClKwds) + GtKwdMtchd(rwIdx, row.value(kClKwds))).trimmed();
    // Every update appends a new mail message and stores its number in the row. A failed append
    // gives -1, which is stored as no message.
    const int cmntNo = SveDtaInStrMlDb(cmnts, QString());
    CDbPrms p = HstryPrms(HstryVals(row, c, kwds, cmntNo));
    p.push_back(c.nme);
    p.push_back(c.eml);
    const QString sql = UpdHstrySql();
    if (m_Db.ExecuteDDL(sql, p) == 1) return 1;
    Lg(QStringLiteral("-- %1 -- Query Failed: %2 -- ").arg(QString::fromLatin1(tag), sql));
    return -1;
}

// ---- Record history ---------------------------------------------------------------------

bool CTlStrAcc::GtGrdRwVals(int row, const QString& noTbl, const QString& badRow, QStringList& vals) const
{
    // Without a bus or row table, noTbl is logged unless it is empty.
    CGrdDbStr* tbl = m_Bus ? m_Bus->GtTLGrdDBPtr() : nullptr;
    if (!tbl) {
        if (!noTbl.isEmpty()) Lg(noTbl);
        return false;
    }
    // Bounds check against the row count before GtRw reads the row.
    if (row < 0 || row >= tbl->GtRwCnt()) {
        Lg(badRow);
        return false;
    }
    tbl->GtRw(row, vals);
    return true;
}

int CTlStrAcc::ChkRecInTlDB(int row)
{
    return RunGrd("ChkRecInTlDB", 0, [&]() -> int {
        QStringList vals;
        if (!GtGrdRwVals(row, QString(),
                         QStringLiteral(" -- ChkRecInTlDB -- Record Count is Greater -- "), vals))
            return -1;
        auto lck = m_Db.Lck();
        if (OpnTlStr() != 1) {
            Lg(QStringLiteral(" -- ChkRecInTlDB -- Could Not Open TL STore -- "));
            return -1;
        }
        const CCntct c = RdCntct(vals);
        if (c.IsEmpty()) {
            Lg(QStringLiteral(" -- ChkRecInTlDB -- Contact name and email is empty -- "));
            return -1;
        }
        // A count that could not be read is no proof of a new contact.
        const int cnt = CntCntct(m_Db, c);
        // A positive count answers 1 and a failed count -1; only a count of exactly 0 leads to the
        // insert.
        if (cnt != 0) return cnt > 0 ? 1 : -1;
        return InsHstry(vals, c, "ChkRecInTlDB");
    });
}

int CTlStrAcc::ChkRecAlrdyVistd(int row)
{
    return RunGrd("ChkRecAlrdyVistd", 0, [&]() -> int {
        QStringList vals;
        if (!GtGrdRwVals(row, QStringLiteral(" -- ChkRecAlrdyVistd -- Could Not get Grid db Pointer -- "),
                         QStringLiteral(" -- ChkRecAlrdyVistd -- Invalid row no -- "), vals))
            return -1;
        auto lck = m_Db.Lck();
        if (OpnTlStr() != 1) {
            Lg(QStringLiteral(" -- ChkRecAlrdyVistd -- Could Not Open TL STore -- "));
            return -1;
        }
        const CCntct c = RdCntct(vals);
        if (c.IsEmpty()) return -1;
        // A count that failed (-1) is reported as 0, the same as not visited.
        return CntCntct(m_Db, c) > 0 ? 1 : 0;
    });
}

int CTlStrAcc::ChkRecAlrdyVstNUpd(QStringList& row, QString& cmnts)
{
    return RunGrd("CTLStr", "ChkRecAlrdyVstNUpd", 0, [&]() -> int {
        auto lck = m_Db.Lck();
        if (OpnTlStr() != 1) {
            Lg(QStringLiteral("Could Not Open TL STore"));
            return -1;
        }
        const CCntct c = RdCntct(row);
        // A failed count or no history row both answer -1.
        if (c.IsEmpty() || CntCntct(m_Db, c) <= 0) return -1;
        // Only the first history row of the contact is read. The row is padded first so every
        // column written below exists. Once the count was positive, a failed select still answers
        // 1 and leaves row unchanged.
        if (SlctCntct(m_Db, c) == 1 && m_Db.MvNxt() == 1) {
            while (row.size() <= kClEmlId) row.append(QString());
            row[kClKwds] = m_Db.GtStr(QStringLiteral("vRejectedKeywords"));
            row[kClRcrtSts] = m_Db.GtStr(QStringLiteral("vRecruitmentStatus"));
            row[kClTrnDst] = m_Db.GtStr(QStringLiteral("vTransferredDestPath"));
            row[kClTrnApp] = m_Db.GtStr(QStringLiteral("vTransferredApp"));
            row[kClTrnsfrd] = QString::number(m_Db.GtInt(QStringLiteral("vTransferred")));
            row[kClJbCtg] = m_Db.GtStr(QStringLiteral("vJobCategory"));
            // An empty message number column becomes -1, for which GtDtaFrmStrMlDb answers "".
            const int no = m_Db.GtStr(QStringLiteral("nCommentsMailDbRowNo")).isEmpty()
                               ? -1
                               : m_Db.GtInt(QStringLiteral("nCommentsMailDbRowNo"));
            QString hdr;
            cmnts = GtDtaFrmStrMlDb(no, hdr);
        }
        return 1;
    });
}

int CTlStrAcc::UpdRecrtStsInTlDb(int row)
{
    return RunGrd("UpdRecrtStsInTlDb", 0, [&]() -> int {
        QStringList vals;
        if (!GtGrdRwVals(row, QStringLiteral(" -- UpdRecrtStsInTlDb -- Could Not get Grid db Pointer -- "),
                         QStringLiteral(" -- UpdRecrtStsInTlDb -- Record Count is Greater -- "), vals))
            return -1;
        auto lck = m_Db.Lck();
        if (OpnTlStr() != 1) {
            Lg(QStringLiteral(" -- UpdRecrtStsInTlDb -- Could Not Open TL STore -- "));
            return -1;
        }
        const CCntct c = RdCntct(vals);
        if (c.IsEmpty()) return -1;
        const int cnt = CntCntct(m_Db, c);
        // A contact without a history row gets one inserted before the update; that insert logs
        // under the tag "ChkRecInTlDB".
        if (cnt < 0 || (cnt == 0 && InsHstry(vals, c, "ChkRecInTlDB") != 1)) return -1;
        return UpdHstry(vals, c, row, "UpdRecrtStsInTlDb");
    });
}

int CTlStrAcc::UpdHstryTbl()
{
    return RunGrd("UpdHstryTbl", 0, [&]() -> int {
        CGrdDbStr* tbl = m_Bus ? m_Bus->GtTLGrdDBPtr() : nullptr;
        if (!tbl) {
            Lg(QStringLiteral(" -- UpdHstryTbl -- Could Not get Grid db Pointer -- "));
            return -1;
        }
        const int n = tbl->GtRwCnt();
        if (n == 0) {
            Lg(QStringLiteral(" -- UpdHstryTbl -- Record Count is Zero -- "));
            return -1;
        }
        auto lck = m_Db.Lck();
        if (OpnTlStr() != 1) {
            Lg(QStringLiteral(" -- UpdHstryTbl -- Could Not Open TL STore -- "));
            return -1;
        }
        // Rows without a contact are skipped, and the first failed update ends the run with -1.
        // Rows updated before that failure keep their changes, since no transaction surrounds the
        // loop.
        for (int i = 0; i < n; ++i) {
            QStringList vals;
            tbl->GtRw(i, vals);
            const CCntct c = RdCntct(vals);
            if (c.IsEmpty()) continue;
            if (UpdHstry(vals, c, i, "UpdHstryTbl") != 1) return -1;
        }
        return 1;
    });
}

int CTlStrAcc::ChkRecNvrShw(const QString& frst, const QString& lst, const QString& eml, QString& kwds, QString& pth)
{
    return RunGrd("ChkRecNvrShw", -1, [&]() -> int {
        auto lck = m_Db.Lck();
        if (OpnTlStr() != 1) {
            Lg(QStringLiteral("Could Not Open TL STore"));
            return -1;
        }
        const CCntct c = RdCntct(frst, lst, eml);
        if (c.IsEmpty()) return -1;
        // The status must equal kNvrShw exactly; only the first matching row is read.
        if (SlctCntct(m_Db, c, QStringLiteral(" AND vRecruitmentStatus = ?"), {kNvrShw}) != 1 || m_Db.MvNxt() != 1)
            return -1;
        kwds = m_Db.GtStr(QStringLiteral("vRejectedKeywords"));
        pth = m_Db.GtStr(QStringLiteral("vActualFilePath"));
        return 1;
    });
}

QString CTlStrAcc::GtKwdMtchd(int row, const QString& kwds)
{
    // Known keywords are the names parsed from the "k (n)" text plus the pieces split on kSep.
    // Each found keyword's column id c is 1-based and reads row cell c - 1. Example: kwds "java
    // (2), " makes java known; with found keywords java and sql, and sql at column 5 with cell 4
    // holding "3", only sql is returned, followed by the separator.
    return RunGrd("GtKwdMtchd", QString(), [&]() -> QString {
        CGrdDbStr* tbl = nullptr;
        CMlDbStr* ml = nullptr;
        CKwdDta* kd = nullptr;
        if (!m_Bus || m_Bus->GtAllGrdDBNKwdDtaPtrs(tbl, ml, kd) != 1 || !tbl || !ml || !kd) {
            Lg(QStringLiteral(" -- GtKwdMtchd -- Could Not Get One of The Grid Store Pointers -- "));
            return QString();
        }
        QStringList pcs;
        CUtls::SpltStr(kwds, kSep, pcs);
        QSet<QString> knwn = NmdKwds(kwds);
        for (const QString& p : pcs)
            if (!p.isEmpty()) knwn.insert(p);

        QStringList vals;
        tbl->GtRw(row, vals);
        QStringList all;
        kd->GtFndKwds(all);
        QString out;
        for (const QString& k : all) {
            const int c = kd->GtClIdByKwd(k);
            // Column ids outside 1..column count are skipped, so vals is never read out of range.
            if (c <= 0 || c > tbl->GtClCnt()) continue;
            // A keyword the text already names would be stored twice.
            if (CUtls::GtIntVal(vals.value(c - 1)) > 0 && !knwn.contains(k)) out += k + kSep;
        }
        return out.trimmed();
    });
}

int CTlStrAcc::GtCmntsFrmHstry(const QStringList& row, QString& cmnts)
{
    return RunGrd("GtCmntsFrmHstry", 0, [&]() -> int {
        // The store's own connection: the callers read their rows whole before they ask, and
        // a connection opened per row made restoring thousands of rows take seconds.
        auto lck = m_Db.Lck();
        if (OpnTlStr() != 1) {
            Lg(QStringLiteral(" -- GtCmntsFrmHstry -- Temp open db failed ( tl store db ) -- "));
            return 0;
        }
        CDbAcc& tmp = m_Db;
        const CCntct c = RdCntct(row);
        if (c.IsEmpty()) {
            Lg(QStringLiteral(" -- GtCmntsFrmHstry -- First name or last name is empty. ( tl store db ) -- "));
            return -1;
        }
        // A failed count and no history row both answer -1.
        if (CntCntct(tmp, c) <= 0) return -1;
        if (SlctCntct(tmp, c) == 1 && tmp.MvNxt() == 1) {
            const QString no = tmp.GtStr(QStringLiteral("nCommentsMailDbRowNo"));
            QString hdr;
            cmnts = GtDtaFrmStrMlDb(no.isEmpty() ? -1 : no.toInt(), hdr);
        }
        return 1;
    });
}

// ---- Saved result sets ------------------------------------------------------------------

int CTlStrAcc::SaveSearchResultsInDB(const QString& name, const QString& desc, const QString& crtDt, QWidget* owner)
{
    return RunGrd("SaveSearchResultsInDB", -1, [&]() -> int {
        // The name is cut to the column's width, so the lookup below and the stored name agree.
        const CDbTbl& mt = CTlStrSchm::MapNmeStr();
        // Compared and stored as the column keeps it.
        const QString nme = CTlStrSchm::CtTo(name, mt.cls[0].wdth);
        int cnt = 0;
        {
            auto lck = m_Db.Lck();
            if (OpnTlStr() != 1) {
                Lg(QStringLiteral("Could not Open the database -= SaveSearchResultsInDB"));
                return -1;
            }
            if (m_Db.ExctQry(QStringLiteral("SELECT Count(*) AS TOTALCOUNT FROM TBL_MAP_NAME_STORE WHERE vMapName = ?"), {nme}) == 1)
                while (m_Db.MvNxt() == 1) cnt = m_Db.GtInt(QStringLiteral("TOTALCOUNT"));
        }
        // A count query that failed leaves cnt at 0, so the name is saved as a new set.
        if (cnt > 0) {
            // Asked without the connection's lock: the worker keeps using the store meanwhile.
            TL_SOFT_ASSERT(lcStores, LockOrder::heldCount() == 0);
            // The window service asks when it is set; otherwise the message box does. Anything but
            // 1 cancels the save with -1.
            if ((m_Wnd ? m_Wnd->AskRplc(owner) : AskRplcBx(owner)) != 1) return -1;
            CDbTrn trn(m_Db);
            // Replacing means the stored rows become the current ones; a set whose rows
            // cannot be rewritten keeps its old description too.
            if (!trn.IsOk() || UpdSvdSrchResDesc(nme, desc) != 1 || !m_SvdRs || m_SvdRs->UpdSvdSrchRes(nme) != 1 ||
                trn.Cmt() != 1) {
                // The old rows come back with the rollback, and so must keep their messages.
                m_PndMsgDels.clear();
                return -1;
            }
            // Called after the commit with no new numbers, so the message deletions queued in
            // m_PndMsgDels during the rewrite are handled by DelMsgsAftrCmt.
            DelMsgsAftrCmt({});
        } else {
            const QString guid = CUtls::GtNwGuid();
            const QString kwds = ChkKwdStr() ? GtKwdStr().trimmed() : QString();
            // Values go in map-table column order (name, description, creation date as database
            // text, GUID, keyword text), each converted by its column's Val.
            const QStringList vals{nme, desc, CDbAcc::DtToDb(PrsSvTm(crtDt)), guid, kwds};
            CDbPrms p;
            for (int i = 0; i < int(vals.size()); ++i) p.push_back(mt.Val(i, vals[i]));
            CDbTrn trn(m_Db);
            if (!trn.IsOk() || m_Db.ExecuteDDL(mt.InsSql(), p) != 1) {
                Lg(QStringLiteral("Creation of Map FileName Failed in The DB"));
                return -1;
            }
            // The rows are stored under the GUID before the commit, so a failure here returns
            // before the name row is committed.
            if (!m_SvdRs || m_SvdRs->InsRecInStor(guid) != 1 || trn.Cmt() != 1) return -1;
        }
        // Only after a successful save: the open set's name, window title, cleared modified flag
        // and the bus's current file name.
        StSvdSrchResNme(nme);
        if (m_Wnd) m_Wnd->StMnFrmTtl(nme);
        StSvdResMdfdFlg(0);
        if (m_Bus) m_Bus->SvCurRsFlNme(nme);
        return 1;
    });
}

int CTlStrAcc::UpdSvdSrchResDesc(const QString& name, const QString& desc)
{
    return RunGrd("UpdSvdSrchResDesc", -1, [&]() -> int {
        const CDbTbl& mt = CTlStrSchm::MapNmeStr();
        auto lck = m_Db.Lck();
        // The description is bound through column 1's conversion and the name through column 0's.
        // On replace this runs inside the save's transaction.
        if (OpnTlStr() == 1 &&
            m_Db.ExecuteDDL(QStringLiteral("UPDATE TBL_MAP_NAME_STORE SET vDescription = ? WHERE vMapName = ?"),
                            {mt.Val(1, desc), mt.Val(0, name)}) == 1)
            return 1;
        Lg(QStringLiteral("Updatding of Map FileName Failed in The DB"));
        return -1;
    });
}

// ---- The store's mail database ----------------------------------------------------------

int CTlStrAcc::OpnStrMlDb()
{
    return RunGrd("OpnStrMlDb", 0, [&]() -> int {
        // m_MlMtx is recursive because SveDtaInStrMlDb and GtDtaFrmStrMlDb call this while they
        // already hold it. Any existing mail store object is replaced.
        std::lock_guard lck(m_MlMtx);
        m_StrMlDb = std::make_unique<CMlDbStr>(m_Dir + QStringLiteral("TlStoreMailDB"));
        m_nStrMlDbOpn = 1;
        return 1;
    });
}

int CTlStrAcc::ClsStrMlDb()
{
    return RunGrd("ClsStrMlDb", 0, [&]() -> int {
        std::lock_guard lck(m_MlMtx);
        // Reports 1 only when both the object exists and the open flag is set.
        const int wasOpn = m_StrMlDb && m_nStrMlDbOpn ? 1 : 0;
        m_StrMlDb.reset();
        m_nStrMlDbOpn = 0;
        return wasOpn;
    });
}

int CTlStrAcc::SveDtaInStrMlDb(const QString& bdy, const QString& hdr)
{
    return RunGrd("SveDtaInStrMlDb", -1, [&]() -> int {
        std::lock_guard lck(m_MlMtx);
        // Reopens the mail store after ClsStrMlDb. AddMsg's result is returned as the message
        // number.
        if (!m_nStrMlDbOpn && OpnStrMlDb() != 1) return -1;
        if (!m_StrMlDb) return -1;
        CMlMsg msg;
        msg.StHdr(hdr);
        msg.StBdy(bdy);
        return m_StrMlDb->AddMsg(msg, 0);
    });
}

QString CTlStrAcc::GtDtaFrmStrMlDb(int num, QString& hdr)
{
    return RunGrd("SveDtaInStrMlDb", QString(), [&]() -> QString {
        std::lock_guard lck(m_MlMtx);
        // A negative number or no mail store object answers "" and leaves hdr unchanged.
        if (num < 0 || !m_StrMlDb) return QString();
        if (!m_nStrMlDbOpn && OpnStrMlDb() != 1) return QString();
        CMlMsg msg;
        m_StrMlDb->GtMsg(num, msg);
        hdr = msg.GtHdr();
        return msg.GtBdy();
    });
}
