#pragma once
// The snippet model: every sentence of the last build as a numbered line with the positions
// of each keyword in it, and the keywords of the build in the colour map's order. The first
// keyword recorded at a position owns it; later ones starting there are kept as overlaps, so
// a longer keyword can still win the highlight. Texts are Windows-1252 bytes.
#include "platform/BucketOrderMap.h"
#include "platform/ColorRef.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Each keyword's highlight colour, walked in the order that decides shared positions.
using CKwdClrs = BucketOrderMap<std::string, ColorRef::Value>;

class CSnptDoc {
public:
    CSnptDoc();
    ~CSnptDoc();

    // Appends a wrapped sentence as the next line (nothing for an empty text); `ln` is the
    // number the caller gave it, which must be the next one.
    void AddSntLn(std::string txt, int ln);
    // Appends the whole text as one line (Text View).
    void AddTxtLn(std::string txt);
    // Records where keyword `kwd` was found in line `ln`; nothing for an empty keyword or a
    // line outside the model.
    void AddKwdHits(const std::string& kwd, const std::vector<int>& pstns, int ln);

    // The i-th hit of the line, from the highest position down: 1; -1 for a line outside the
    // model or an index past its hits. With `ovrlp`, a position shared with longer keywords
    // reports the last keyword that overlapped it (a recorded keyword without an ASCII letter
    // counts as length 0).
    int GtLnHit(int ln, std::string& kwd, int& pos, int i, bool ovrlp) const;
    // The i-th hit as above, reported only when it belongs to `wntd` (ignoring case): a longer
    // overlapping keyword equal to it wins the position. Otherwise 1 with an empty keyword
    // and position -1; -1 for a line outside the model or an index past its hits.
    int GtLnHitKwd(int ln, std::string& kwd, int& pos, int i, std::string_view wntd) const;
    // Number of hit positions of the line; -1 for a line outside the model.
    int GtHitCnt(int ln) const;
    // Sets the characters the keyword's last highlight added in the line.
    void StAddedLen(const std::string& kwd, int added, int ln);

    // The first line from `ln` on (a negative one counts as 0) where the keyword has
    // positions, with `fnd` 1, the number of the line's keywords with positions and the
    // keyword's added length there; `ln` -1 and `fnd` 0 when there is none. Lines walked get
    // an empty position list for the keyword.
    void FndNxtKwdLn(const std::string& kwd, int& ln, int& fnd, int& kwdCnt, int& addedLen);
    // The keyword's positions in the line and its added length (created as 0): 1; -1 for an
    // empty keyword or a line outside the model.
    int GtKwdPstns(const std::string& kwd, int ln, std::vector<int>& pstns, int& addedLen);

    // The line's text; a blank for a line outside the model.
    std::string_view GtLnTxt(int ln) const;
    int GtLnCnt() const;
    // Whether the line ends its paragraph: 1, or -1 for a line outside the model.
    int StLstInPara(int ln, int lst);
    // 1 when the line ends its paragraph; 0 for a line outside the model.
    int IsLstInPara(int ln) const;

    // The keywords of this build, in the map's order; their colours join those kept from
    // earlier builds (a known keyword takes the new colour).
    void StKwds(const CKwdClrs& clrs);
    const std::vector<std::string>& GtKwdLst() const { return m_kwdLst; }
    const CKwdClrs& GtKwdClrs() const { return m_kwdClrs; }

    // Deletes every line and overlap: 1.
    int ClrLns();

private:
    struct CLn;
    CLn* Ln(int ln) const;

    std::vector<std::unique_ptr<CLn>> m_lns;
    CKwdClrs m_kwdClrs;
    std::vector<std::string> m_kwdLst;
    // Keywords that start where another keyword was recorded first, by (line, position), in
    // the order found.
    std::map<std::pair<int, int>, std::vector<std::string>> m_ovrlps;
};
