// "CandidateCard.ppd": reads one candidate card page of the sample layout (PageKit/LAYOUT.md)
// and hands the candidate back as one record, with the resume when the page carries one.
#include "PageKit/PageDoc.h"
#include "PageKit/PageParser.h"

#include <QFileInfo>
#include <QString>

#include <mutex>
#include <vector>

namespace {

// Pairs a role the card page marks an element with and the record field type its text fills;
// entries reach the callback in the order of kFields.
struct Field {
    const char* role;
    int type;
};

// A role whose element is missing or has empty text makes no entry, so the count handed on is the
// number of filled fields, not the size of this table.
constexpr Field kFields[] = {
    {"first-name", TL_PPD_FIRST_NAME}, {"last-name", TL_PPD_LAST_NAME}, {"address1", TL_PPD_ADDRESS1},
    {"address2", TL_PPD_ADDRESS2},     {"city", TL_PPD_CITY},           {"state", TL_PPD_STATE},
    {"zip", TL_PPD_ZIP},               {"country", TL_PPD_COUNTRY},     {"phone", TL_PPD_PHONE},
    {"phone2", TL_PPD_PHONE2},         {"fax", TL_PPD_FAX},             {"email", TL_PPD_EMAIL},
    {"user1", TL_PPD_USER_FIRST},      {"user2", TL_PPD_USER_FIRST + 1}, {"user3", TL_PPD_USER_FIRST + 2},
    {"user4", TL_PPD_USER_FIRST + 3},  {"user5", TL_PPD_USER_FIRST + 4}, {"user6", TL_PPD_USER_FIRST + 5},
    {"user7", TL_PPD_USER_FIRST + 6},  {"user8", TL_PPD_USER_LAST},
};

// The form passed to the save-address callback; 0 means the card has no resume.
constexpr int kResumeHtml = 1;
constexpr int kResumeText = 2;
// Codes given with the status texts of parse.
constexpr int kStsReading = 1;
constexpr int kStsNoCard = 2;

// The card page's parser; its resume texts stay until the next parse, as the program reads
// them after the record's callback.
class CardParser : public PageParser {
public:
    const char* title() const override { return "Candidate Card - Sample Talent Board"; }
    // The program knows a per-page parser's page by this name in the browser's title.
    const char* linkName() const override { return "Candidate Card - Sample Talent Board"; }
    const char* urlPattern() const override { return "*/sample-talent-board/card/*"; }
    int capability() const override { return 0; }

    // Clears the previous page's resume under the lock first, so resume() never hands out an
    // earlier card after a new parse has begun; 0 when the status call refuses or the page does
    // not open, 1 otherwise.
    int parse(const QString& path) override
    {
        {
            const std::lock_guard lock(m_mtx);
            m_html.clear();
            m_text.clear();
        }
        if (!pagekit::status(QStringLiteral("Reading candidate card"), kStsReading)) return 0;
        const PageDoc doc(path);
        if (!doc.isOpen()) return 0;

        // texts and ents stay parallel: ents[i] is filled from texts[i], whose pushes may
        // reallocate.
        std::vector<QByteArray> texts;
        std::vector<TlPpdEnt> ents;
        texts.reserve(std::size(kFields));
        for (const Field& f : kFields) {
            const QString t = PageDoc::text(doc.first(f.role));
            if (t.isEmpty()) continue;
            texts.push_back(drvText(t));
            ents.push_back({f.type, 0, nullptr});
        }
        // Pointers only once the texts no longer move.
        for (std::size_t i = 0; i < ents.size(); ++i) ents[i].text = texts[i].constData();

        // Stays 0 when there is no resume element or its text is empty, and the record then goes
        // through the plain address callback.
        int form = 0;
        if (const PageDoc::Node r = doc.first("resume")) {
            // Only data-format="text" gives plain text; any other value, or none, takes the
            // element's inner HTML.
            const bool plain = PageDoc::attr(r, "data-format") == QLatin1String("text");
            const QByteArray body = drvText(plain ? PageDoc::text(r, true) : PageDoc::innerHtml(r));
            if (!body.isEmpty()) {
                const std::lock_guard lock(m_mtx);
                (plain ? m_text : m_html) = body;
                form = plain ? kResumeText : kResumeHtml;
            }
        }
        // A page with neither a field nor a resume is reported as no card but still counts as
        // parsed.
        if (ents.empty() && form == 0) {
            pagekit::status(QStringLiteral("No candidate card on this page"), kStsNoCard);
            return 1;
        }
        // A stop at this point hands nothing over, yet parse still returns 1.
        if (pagekit::aborted()) return 1;
        const int count = static_cast<int>(ents.size());
        // With a resume the entry count is passed twice, around the form, followed by the card
        // number; either callback may be unset, and nothing is handed over then.
        if (form != 0) {
            if (const TlPpdSvAddrCb cb = pagekit::saveAddressCallback())
                cb(ents.data(), count, form, count, cardNumber(doc));
        } else if (const TlPpdAddrCb cb = pagekit::addressCallback()) {
            cb(ents.data(), count);
        }
        return 1;
    }

    // Hands out the texts kept by the last parse; the pointers hold until the next parse clears
    // them. Parse keeps at most one of the two.
    int resume(const char** html, const char** text) override
    {
        const std::lock_guard lock(m_mtx);
        *html = m_html.isEmpty() ? nullptr : m_html.constData();
        *text = m_text.isEmpty() ? nullptr : m_text.constData();
        return (*html || *text) ? 1 : 0;
    }

private:
    // The first element carrying data-tl-card gives the number: " 42 " becomes 42, while a missing
    // attribute or a non-number gives 0.
    static int cardNumber(const PageDoc& doc)
    {
        bool ok = false;
        const int n = PageDoc::attr(doc.firstWith("data-tl-card"), "data-tl-card").trimmed().toInt(&ok);
        return ok ? n : 0;
    }

    // Guards m_html and m_text between parse, which fills them, and resume, which reads them.
    std::mutex m_mtx;
    QByteArray m_html;
    QByteArray m_text;
};

}  // namespace

// One parser for the whole process, created on first use.
PageParser& pageParser()
{
    static CardParser parser;
    return parser;
}
