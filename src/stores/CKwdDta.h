#pragma once
// The keywords of one result set: the keyword text typed for the run and the keyword list the
// keyword-search library makes of it together with the enabled hot words. Keyword j has the
// column id 69 + j; its hit counts stand in row column 68 + j of the row table.
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class CSearcherDll;

// Where keyword data takes the keyword-search library, the enabled hot words and the owner
// window handed to the library. The business logic, which holds the library, provides it.
struct CKwdEnv {
    const CSearcherDll* srchr = nullptr;    // none: no keywords
    std::function<QStringList()> htWrds;    // enabled hot words; none: no hot words
    std::function<void*()> ownrWnd;         // the calling thread's main window; none: null
};

class CKwdDta {
public:
    static constexpr int kFrstClId = 69;
    static constexpr int kHtWrdBufSz = 260;  // hot words reach the library cut to 259 bytes

    CKwdDta() = default;
    virtual ~CKwdDta() = default;
    CKwdDta(const CKwdDta&) = delete;
    CKwdDta& operator=(const CKwdDta&) = delete;

    // Makes the keyword list of the text and the enabled hot words, numbers the keywords from
    // 69 and sets the keyword-columns flag when an enabled hot word is missing from the text.
    // Returns the keyword count.
    int GtKyCnt(const QString& kwdTxt, int orgn, const CKwdEnv& env);

    const QString& GtKwdTxt() const { return m_KwdTxt; }
    void StKwdTxt(const QString& txt) { m_KwdTxt = txt; }
    // 1 when the result set was made by a search within the current results.
    int GtOrgn() const { return m_nOrgn; }

    // Every keyword, blanks trimmed, in column-id order (entry j has the id 69 + j).
    void GtFndKwds(QStringList& kwds) const;
    int GtKwdCnt() const { return int(m_KwdToId.size()); }
    // The keyword of a column id; 0 when the id names none.
    int GtKwdByClId(int clId, QString& kwd) const;
    // The enabled words (flag not 0) of a hot-word map, in the map's order.
    static QStringList GtEnblHtWrds(const QMap<QString, int>& htWrdMp);

    // The column id of a keyword (compared with case); -1 when it is none.
    int GtClIdByKwd(const QString& kwd) const { return m_KwdToId.value(kwd, -1); }

private:
    int m_nOrgn = 0;
    QString m_KwdTxt;
    QHash<QString, int> m_KwdToId;
    QHash<int, QString> m_IdToKwd;
};
