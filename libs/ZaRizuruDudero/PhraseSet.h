#pragma once
// A fixed set of phrases found in a text in one pass over it (an Aho-Corasick automaton on
// lower-cased Windows-1252 bytes), so the time never depends on how a hostile text repeats
// the start of a phrase.
#include "ResumeText.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace zrd {

class PhraseSet {
public:
    // Phrases in lower case, each with the group it counts for.
    struct Phrase {
        std::string_view text;
        int group = 0;
    };
    explicit PhraseSet(std::initializer_list<Phrase> phrases);

    // For each group below `groups`, how many distinct phrases of it occur in the text.
    std::vector<int> countByGroup(std::string_view text, int groups, const ResumeText& meter) const;

private:
    struct Node {
        std::vector<std::int32_t> next;  // by byte class, the state after that byte
        std::vector<std::int32_t> ends;  // phrases that end here (after the failure links)
    };
    std::array<std::uint8_t, 256> m_class{};
    std::size_t m_classes = 1;  // class 0: bytes in no phrase
    std::vector<Node> m_nodes;
    std::vector<Phrase> m_phrases;
};

}  // namespace zrd
