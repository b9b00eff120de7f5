#pragma once
// The category and filter object: job categories and recruitment statuses with their
// selected marks, hot words with their enabled marks, preferred states, zip codes and cities,
// the state-name and abbreviation tables, the grid's column-value map, and the result filter
// of the options (file kinds and modification date).
//
// The processing worker reads these lists while the user-interface thread reloads or edits
// them, so every member sits behind one mutex; loads build their lists first and swap them in.
#include <QMap>
#include <QString>
#include <QStringList>
#include <mutex>

class CFtrMgr {
public:
    // The date texts From_Datestamp and To_Datestamp hold; read and written the same way
    // whatever the system locale.
    static constexpr const char* kFltrDtFmt = "M/d/yyyy";

    CFtrMgr() = default;
    virtual ~CFtrMgr() = default;
    CFtrMgr(const CFtrMgr&) = delete;
    CFtrMgr& operator=(const CFtrMgr&) = delete;

    // "myjobs.ctg", "myranks.ctg" and "srchblacklist.ctg" in the working folder. The saves
    // give 1, or 0 when the file cannot be written (the old file is kept).
    void LdJbCtgs();
    int SvJbCtgs();
    void LdRcrtSts();
    int SvRcrtSts();
    void LdHtWrds();
    int SvHtWrds();

    // Abbreviations with the preferred zips and cities, then preferred states, then hot words.
    void RldAllFtrs();

    // Appends the selected statuses (job categories) in file order; the file is loaded first
    // when nothing is held yet.
    void GtAlRcrtStsInArr(QStringList& arr);
    void GtAlJbCtgInArr(QStringList& arr);

    // 1 when the keyword equals an enabled hot word ignoring case.
    int IsHtWrd(const QString& kwd) const;

    void IntClmnValMap();
    // 0 when the key is not mapped.
    int GtClmnVal(int key) const;

    // "" outside the list.
    QString GtPrefZipByIdx(int idx) const;
    QString GtPrefCtyByIdx(int idx) const;
    int GtPrefZipCnt() const;
    int GtPrefCtyCnt() const;
    // Abbreviation of a lower-case state name; "" when unknown.
    QString GtAbbrByStNme(const QString& lwrNme) const;
    // State name of an abbreviation; "" when unknown.
    QString GtStNmeByAbbr(const QString& abbr) const;
    // 1 and the state's flag (1 preferred, 0 not) when the state is listed, else 0.
    int GtPrefSt(const QString& nme, int& flg) const;
    // The preferred locations and the state tables as they stand at one moment, for a
    // reader on another thread while the lists may be reloaded.
    struct CPrefLctns {
        QStringList zips;
        QStringList ctys;
        QMap<QString, int> sts;
        QMap<QString, QString> stToAbbr;
        QMap<QString, QString> abbrToSt;
    };
    CPrefLctns GtPrefLctns() const;

    // 1 when the file passes the file-kind and date filter of the options.
    int IsResEligibWithFtr(const QString& path) const;

    // The lists the option pages and the grid edit.
    QStringList GtRcrtStsNms() const;
    QMap<QString, int> GtRcrtStsMp() const;
    void RstRcrtSts();
    // Appends the name and sets its flag.
    void AdRcrtSts(const QString& nme, int flg);
    // Empties the name -> flag map; the names stay.
    void ClrRcrtStsMp();
    QStringList GtJbCtgNms() const;
    QMap<QString, int> GtJbCtgMp() const;
    void RstJbCtgs();
    void AdJbCtg(const QString& nme, int flg);
    void ClrJbCtgMp();
    QMap<QString, int> GtHtWrdMp() const;
    void StHtWrdMp(const QMap<QString, int>& wrds);

private:
    struct CNmdLst {
        QStringList nms;
        QMap<QString, int> flgs;
    };

    static CNmdLst LdLstFl(const QString& flNme);
    static int SvLstFl(const QString& flNme, const CNmdLst& lst);
    void GtSlctd(CNmdLst CFtrMgr::*lst, void (CFtrMgr::*ld)(), QStringList& arr);
    void LdAbbrs();
    void LdPrefZpCty();
    void LdPrefSts();

    mutable std::mutex m_Mtx;
    QMap<int, int> m_ClmnVal;
    QMap<QString, int> m_PrefSts;
    CNmdLst m_JbCtgs;
    CNmdLst m_RcrtSts;
    QMap<QString, int> m_HtWrds;
    QMap<QString, QString> m_StToAbbr;
    QMap<QString, QString> m_AbbrToSt;
    QStringList m_PrefZips;
    QStringList m_PrefCtys;
};
