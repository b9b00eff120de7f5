#pragma once
// Highlighting a line's keyword hits, shared by the builds and the rebuilt blocks. A hit is
// recorded as a position in the line's escaped text; the run highlighted there is what the
// keyword really matches at that position (a phrase spans any blank run, an escaped byte is its
// entity), never the keyword's length. Hits that overlap with different starts are cut down to
// the longest runs, so no highlight span ever opens inside another.
#include "preview/snippet/CSnptDoc.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CSnptHtml;

namespace SnptHghlt {

// The keyword name of a block that shows every keyword.
inline constexpr std::string_view kAll = "All";

// The bytes that keyword `kwd` matches at `pos` of the escaped text: its bytes ignoring case,
// any run of blanks and line breaks for each run of blanks in it, an entity for each byte that
// the escaping changed; 0 when it does not match there.
int MtchLen(std::string_view txt, std::size_t pos, std::string_view kwd);

struct CRun {
    int pos = 0;
    int len = 0;
    std::string kwd;
};
// The runs to highlight: longest first (ties: the earlier), each dropped when it overlaps one
// kept before; the answer runs from the last position to the first.
std::vector<CRun> PckRuns(std::vector<CRun> runs);

// Highlights the hits of model line `ln` in `txt`, the text the model's positions count in:
// every keyword for kAll, else only keyword `kwdNm`. `added` hears each highlight's keyword and
// the bytes it added.
using CAddedFn = std::function<void(const std::string& kwd, int added)>;
void HghltLn(CSnptDoc& doc, const CSnptHtml& wrt, int ln, std::string& txt, std::string_view kwdNm,
             const CKwdClrs& clrs, const CAddedFn& added = {});

}  // namespace SnptHghlt
