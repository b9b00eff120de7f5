#pragma once
// Two rules every writer of the snippet pages keeps: outside text (resume sentences, contact
// fields) goes in escaped, and markup is found by an element's id inside its own tag, so
// neither "Sentence_1" within "Sentence_12" nor escaped resume text passes for markup.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace SnptMrkp {

// The entity that stands for `c` in escaped text; empty for a byte that stays as it is.
std::string_view Entity(char c);

// The text with "&", "<", ">" and '"' as entities. With `offs`, also where each raw byte
// went: offs[i] is the escaped offset of raw byte i and offs[raw size] the escaped size, so
// a match found in the raw text at P of length N is the escaped run from offs[P] to
// offs[P + N].
std::string EscHtml(std::string_view raw, std::vector<int>* offs = nullptr);

// Every copy of `from` in `s` replaced by `to`, left to right (what is put in is not searched
// again); true when there was one.
bool RplcAll(std::string& s, std::string_view from, std::string_view to);

// Where an element's id sits in a text of markup.
struct CIdTag {
    static constexpr std::size_t npos = std::string_view::npos;
    std::size_t pos = npos;  // the id's first byte
    std::size_t end = npos;  // the ">" that closes its tag
    bool Fnd() const { return pos != npos; }
};

// The first tag at or after `from` whose id attribute is exactly `id`, quoted or not
// (`<span id ="Mores:4">`, `<span id = Sentence_4 class = ...>`); none for an empty id.
CIdTag FndIdTag(std::string_view html, std::string_view id, std::size_t from = 0);

// Every id "<pfx>N" (N a number as written, without leading zeros) that a tag of `html` has,
// with where the id stands, in text order: what FndIdTag finds, for all of them in one pass.
std::vector<std::pair<int, std::size_t>> IdNums(std::string_view html, std::string_view pfx);
// Adds the N of each of them.
void AddIdNums(std::string_view html, std::string_view pfx, std::unordered_set<int>& nums);

}  // namespace SnptMrkp
