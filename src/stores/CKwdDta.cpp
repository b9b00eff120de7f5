/*
 * Builds a result set's keyword list. The enabled hot words are converted to Windows-1252 buffers
 * and passed with the keyword text to the search library. The keywords found are deduplicated in
 * library order and given column ids from 69 in both directions. A global flag records whether any
 * hot word is absent from the text.
 */
#include "CKwdDta.h"

#include "core/GlblSt.h"
#include "core/plugins/CSearcherDll.h"
#include "platform/Win1252.h"

#include <array>
#include <vector>

int CKwdDta::GtKyCnt(const QString& kwdTxt, int orgn, const CKwdEnv& env)
{
    // Everything is reset first, so a repeated call never keeps keywords or the flag from an
    // earlier text.
    m_KwdTxt = kwdTxt;
    m_nOrgn = orgn;
    m_KwdToId.clear();
    m_IdToKwd.clear();
    GlblSt::KwdColFlg = 0;

    const QStringList htWrds = env.htWrds ? env.htWrds() : QStringList();
    // ptrs points into bufs, so bufs must live until FndKwds returns.
    std::vector<std::array<char, kHtWrdBufSz>> bufs(std::size_t(htWrds.size()));
    std::vector<const char*> ptrs;
    ptrs.reserve(bufs.size());
    for (std::size_t i = 0; i < bufs.size(); ++i) {
        Win1252::toBuffer(htWrds[qsizetype(i)], bufs[i].data(), bufs[i].size());
        ptrs.push_back(bufs[i].data());
    }

    // The list order is the library's; the first of keywords equal with case keeps its place.
    QStringList order;
    if (env.srchr) {
        void* ownr = env.ownrWnd ? env.ownrWnd() : nullptr;
        env.srchr->StOwnrWnd(&ownr, 0);
        const QByteArray txt = Win1252::fromUnicode(kwdTxt);
        const int n = env.srchr->FndKwds(txt.constData(), int(txt.size()), ptrs.empty() ? nullptr : ptrs.data(),
                                         int(ptrs.size()), 0);
        for (int j = 0; j < n; ++j) {
            const QString kwd = Win1252::fromCString(env.srchr->GtFndKwd(j));
            // Empty keywords and repeats (compared with case) are skipped; -1 only marks a keyword
            // as seen. For example, "a", "b", "a" become a = 69, b = 70.
            if (kwd.isEmpty() || m_KwdToId.contains(kwd)) continue;
            m_KwdToId.insert(kwd, -1);
            order.append(kwd);
        }
    }
    for (qsizetype j = 0; j < order.size(); ++j) {
        const int id = kFrstClId + int(j);
        m_KwdToId[order[j]] = id;
        m_IdToKwd.insert(id, order[j]);
    }

    // The hot-word test is case sensitive.
    for (const QString& hw : htWrds)
        if (!kwdTxt.contains(hw, Qt::CaseSensitive)) GlblSt::KwdColFlg = 1;
    return GtKwdCnt();
}

void CKwdDta::GtFndKwds(QStringList& kwds) const
{
    kwds.clear();
    for (int j = 0; j < GtKwdCnt(); ++j) kwds.append(m_IdToKwd.value(kFrstClId + j).trimmed());
}

int CKwdDta::GtKwdByClId(int clId, QString& kwd) const
{
    const auto it = m_IdToKwd.constFind(clId);
    if (it == m_IdToKwd.cend()) return 0;
    kwd = *it;
    return 1;
}

QStringList CKwdDta::GtEnblHtWrds(const QMap<QString, int>& htWrdMp)
{
    QStringList out;
    for (auto it = htWrdMp.cbegin(); it != htWrdMp.cend(); ++it)
        if (it.value() != 0) out.append(it.key());
    return out;
}
