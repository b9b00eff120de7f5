// "ResultList.ppd": reads a result list page of the sample layout (PageKit/LAYOUT.md) and hands
// its results back in bulk, as chains of blocks, one block per result.
#include "PageKit/PageDoc.h"
#include "PageKit/PageParser.h"

#include <QString>

#include <deque>
#include <vector>

namespace {

// Results per chain: a long list goes out in several callbacks, each short enough that the
// program takes it without holding up its windows.
constexpr std::size_t kChainMax = 8;
constexpr int kStsReading = 1;
constexpr int kStsFound = 3;

struct Result {
    QString link;
    QString snippet;
};

// The entries and texts of one chain, kept in place while the program reads them.
class Chain {
public:
    void add(int type, const QString& text)
    {
        m_texts.push_back(drvText(text));
        m_cur.push_back({type, 0, m_texts.back().constData()});
    }
    void endBlock()
    {
        m_ents.push_back(std::move(m_cur));
        m_cur.clear();
    }
    // The chain's blocks linked in order; the first, null when none.
    const TlPpdBlk* link()
    {
        m_blks.assign(m_ents.size(), TlPpdBlk{});
        for (std::size_t i = 0; i < m_ents.size(); ++i) {
            m_blks[i].entries = m_ents[i].data();
            m_blks[i].count = static_cast<int32_t>(m_ents[i].size());
            m_blks[i].next = i + 1 < m_ents.size() ? &m_blks[i + 1] : nullptr;
        }
        return m_blks.empty() ? nullptr : m_blks.data();
    }

private:
    std::deque<QByteArray> m_texts;  // a deque: adding never moves the texts pointed at
    std::vector<TlPpdEnt> m_cur;
    std::vector<std::vector<TlPpdEnt>> m_ents;
    std::vector<TlPpdBlk> m_blks;
};

class ListParser : public PageParser {
public:
    const char* title() const override { return "Result List - Sample Talent Board"; }
    const char* linkName() const override { return "Sample Talent Board Results"; }
    const char* urlPattern() const override { return "*/sample-talent-board/search*"; }
    int capability() const override { return TL_PPD_CAP_BULK; }

    int parse(const QString& path) override
    {
        if (!pagekit::status(QStringLiteral("Reading result list"), kStsReading)) return 0;
        const PageDoc doc(path);
        if (!doc.isOpen()) return 0;
        const PageDoc::Node list = doc.first("results");
        const QString mode = PageDoc::attr(list, "data-tl-mode").trimmed();
        const QString keyword = PageDoc::attr(list, "data-tl-keyword").simplified();
        const QString page = PageDoc::attr(list, "data-tl-page").trimmed();
        const QString validate = PageDoc::attr(list, "data-tl-validate").trimmed().toLower();

        std::vector<Result> results;
        for (const PageDoc::Node r : doc.find("result", list))
            results.push_back({PageDoc::attr(doc.first("resume-link", r), "href").trimmed(),
                               PageDoc::text(doc.first("snippet", r))});

        const TlPpdBlkAddrCb cb = pagekit::bulkCallback();
        for (std::size_t from = 0; from < results.size() && cb; from += kChainMax) {
            if (pagekit::aborted()) return 1;
            Chain chain;
            for (std::size_t i = from; i < results.size() && i < from + kChainMax; ++i) {
                if (i == from) {
                    chain.add(TL_PPD_BLK_MODE, mode.isEmpty() ? QStringLiteral("0") : mode);
                    if (validate == QLatin1String("no")) chain.add(TL_PPD_BLK_VALIDATE, QStringLiteral("N"));
                    if (validate == QLatin1String("yes")) chain.add(TL_PPD_BLK_VALIDATE, QStringLiteral("Y"));
                    if (from == 0 && !keyword.isEmpty()) chain.add(TL_PPD_BLK_KEYWORD, keyword);
                }
                const Result& r = results[i];
                if (!r.link.isEmpty()) chain.add(TL_PPD_BLK_LINK, r.link);
                if (!r.snippet.isEmpty()) chain.add(TL_PPD_BLK_SNIPPET, r.snippet);
                if (!page.isEmpty()) chain.add(TL_PPD_BLK_PAGE_NO, page);
                chain.add(TL_PPD_BLK_PAGE_PATH, path);
                chain.endBlock();
            }
            // Refused: Stop was pressed, or nobody takes the results any more.
            if (cb(chain.link()) == -1) return 1;
        }
        pagekit::status(QStringLiteral("%1 result(s) found").arg(results.size()), kStsFound);
        return 1;
    }
};

}  // namespace

PageParser& pageParser()
{
    static ListParser parser;
    return parser;
}
