/*
 * Builds a trie of the phrases over lower-cased byte classes, then completes it breadth-first with
 * failure links, so countByGroup moves exactly one state per byte and never backs up. Both passes
 * must finish before any scan, because the scan follows next entries without checking for -1.
 */
#include "PhraseSet.h"

#include <deque>

namespace zrd {

PhraseSet::PhraseSet(std::initializer_list<Phrase> phrases) : m_phrases(phrases)
{
    // Bytes are lower-cased and numbered in order of first use; every other byte stays in class 0,
    // so each row of next is as wide as the distinct characters the phrases use, not 256.
    for (const Phrase& p : m_phrases)
        for (const char ch : p.text) {
            const auto c = toLower(static_cast<unsigned char>(ch));
            if (!m_class[c]) m_class[c] = static_cast<std::uint8_t>(m_classes++);
        }
    // The trie; -1 marks a missing edge until the links below fill it.
    m_nodes.push_back({std::vector<std::int32_t>(m_classes, -1), {}});
    for (std::size_t id = 0; id < m_phrases.size(); ++id) {
        std::int32_t s = 0;
        for (const char ch : m_phrases[id].text) {
            const std::size_t c = m_class[toLower(static_cast<unsigned char>(ch))];
            if (m_nodes[static_cast<std::size_t>(s)].next[c] < 0) {
                m_nodes[static_cast<std::size_t>(s)].next[c] = static_cast<std::int32_t>(m_nodes.size());
                m_nodes.push_back({std::vector<std::int32_t>(m_classes, -1), {}});
            }
            s = m_nodes[static_cast<std::size_t>(s)].next[c];
        }
        // A state lists the ids of the phrases that end exactly there; ids index m_phrases.
        m_nodes[static_cast<std::size_t>(s)].ends.push_back(static_cast<std::int32_t>(id));
    }
    // Breadth-first: every missing edge goes where the longest proper suffix would go, and
    // each state inherits the phrases that end at its suffix state.
    std::vector<std::int32_t> fail(m_nodes.size(), 0);
    std::deque<std::int32_t> queue;
    // Missing root edges loop back to the root, and depth-one states keep fail 0, so an unmatched
    // byte restarts the match.
    for (auto& e : m_nodes[0].next) {
        if (e < 0) e = 0;
        else queue.push_back(e);
    }
    // Breadth-first order matters because a failure target is always shallower, so its next and
    // ends are already complete when copied. For example, the state after "join our team" fails to
    // the end of "our team" and inherits that phrase, so both are reported.
    while (!queue.empty()) {
        const auto s = static_cast<std::size_t>(queue.front());
        queue.pop_front();
        const auto f = static_cast<std::size_t>(fail[s]);
        const auto inherited = m_nodes[f].ends;
        m_nodes[s].ends.insert(m_nodes[s].ends.end(), inherited.begin(), inherited.end());
        for (std::size_t c = 0; c < m_classes; ++c) {
            const std::int32_t t = m_nodes[s].next[c];
            if (t < 0) {
                m_nodes[s].next[c] = m_nodes[f].next[c];
            } else {
                fail[static_cast<std::size_t>(t)] = m_nodes[f].next[c];
                queue.push_back(t);
            }
        }
    }
}

std::vector<int> PhraseSet::countByGroup(std::string_view text, int groups, const ResumeText& meter) const
{
    std::vector<int> counts(static_cast<std::size_t>(groups), 0);
    // found makes each phrase count once per call, however often the text repeats it.
    std::vector<bool> found(m_phrases.size(), false);
    std::size_t s = 0;
    std::size_t reported = 0;
    for (const char ch : text) {
        s = static_cast<std::size_t>(m_nodes[s].next[m_class[toLower(static_cast<unsigned char>(ch))]]);
        for (const std::int32_t id : m_nodes[s].ends) {
            ++reported;
            const auto i = static_cast<std::size_t>(id);
            if (found[i]) continue;
            found[i] = true;
            const int g = m_phrases[i].group;
            // Phrases whose group lies outside [0, groups) are matched but not counted.
            if (g >= 0 && g < groups) ++counts[static_cast<std::size_t>(g)];
        }
    }
    // Each byte ends at most as many phrases as one phrase holds: still one pass.
    meter.charge(text.size() + reported);
    return counts;
}

}  // namespace zrd
