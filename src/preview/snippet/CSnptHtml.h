#pragma once
// The writer of every piece of HTML of the Snippet View and Text View pages: the page frame
// with its style sheet and script, the contact header table, the two spans around each
// sentence, the highlight span of a keyword, the tick, the link image maps and the paragraph
// frame. It edits these pieces in place as lines are shown, hidden and rebuilt, and holds no
// data. Texts are Windows-1252 bytes; positions count bytes. Outside text reaches it escaped
// (SnptMrkp::EscHtml), except the header's fields, which it escapes itself.
#include "platform/ColorRef.h"

#include <map>
#include <string>
#include <string_view>

// Contact fields of a row by field id, as Windows-1252 bytes.
using CSnptFlds = std::map<int, std::string>;

class CSnptHtml {
public:
    // Field ids the header shows.
    enum : int {
        kFrstNm = 1, kLstNm = 2, kAddr1 = 9, kAddr2 = 10, kAddr3 = 13, kAddr4 = 14, kAddr5 = 15,
        kAddr6 = 16, kPhn = 26, kWeb = 35, kEml = 39, kPgr = 119, kCll = 120, kExp1 = 141, kExp2 = 142
    };
    // Page tails of CmpsPrevwPg.
    enum : int { kSnptTl = 0, kTxtTl = 1 };

    // The whole page around the header block and the body.
    std::string CmpsPrevwPg(std::string_view hdr, std::string_view body, int tail) const;

    // Wraps the sentence of line `ln` in its block and sentence spans: 1; -1 (text unchanged)
    // for an empty text, a negative line or a text that already holds the line's sentence span.
    int WrpSntInSpan(std::string& txt, int ln) const;
    // What sentence and block ids are made of: these and the line number.
    static constexpr std::string_view kSntIdPfx = "Sentence_";
    static constexpr std::string_view kBlkIdPfx = "Mores:";
    // "Sentence_<ln>" and "Mores:<ln>"; empty for a negative line.
    static std::string FrmtSntId(int ln);
    static std::string FrmtBlkId(int ln);

    // Wraps the run of `len` bytes at `pos` in a highlight span of colour `clr`: the bytes the
    // text grew by; 0 (unchanged) when the run does not lie within the text; -1 for an empty
    // text, a run that is not positive or a negative position. The run is what the search
    // matched, which may differ in length from the keyword (blank runs, entities).
    int HghltKwd(std::string& txt, int pos, int len, ColorRef::Value clr) const;
    // The highlight span around one occurrence; a single blank for an empty one.
    std::string WrpKwdInSpan(std::string_view occ, ColorRef::Value clr) const;

    // The tick goes right after the opening tag of the block span of `ln`, or in front of the
    // text when it has none.
    void InsTck(std::string& txt, int ln) const;
    void RmvTck(std::string& txt) const;

    // The link image map of line `ln` in front of the text's last "</span>", then the
    // paragraph frame of block `blkLn`.
    void AddMoreArrws(std::string& txt, int ln, int blkLn) const;
    void AddLessArrws(std::string& txt, int ln, int blkLn) const;
    void AddLessArrwsBtm(std::string& txt, int ln, int blkLn) const;
    // Nothing when the text already holds this link.
    void AddLessLnk(std::string& txt, int ln, int blkLn) const;
    // Removes every copy of line `ln`'s image map, of the first kind the text holds (bottom
    // Less, Less, else More); only in a text that holds a link at all.
    void RmvArrws(std::string& txt, int ln) const;

    // The paragraph frame inside the element with id `blkId`: 1; -1 (text unchanged) when the
    // id or a "</span>" after its tag is missing.
    int WrpInAlgnP(std::string_view blkId, std::string& txt) const;
    // Removes every paragraph frame: 1; -1 for an empty text.
    int RmvAlgnP(std::string& txt) const;
    // Appends two line breaks: 1; -1 for an empty text.
    int AddBrks(std::string& txt) const;
    // Marks the sentence with id `sntId` as newly revealed: 1; -1 when its tag is missing.
    // The tag is looked for from `from` on.
    int StLnClr(std::string& txt, std::string_view sntId, std::size_t from = 0) const;

    // The contact header table, every field escaped; the e-mail is a link only when it is one
    // plain address. `snpt` not 0 titles the snippets, 0 the whole resume.
    std::string BldInfoTbl(const CSnptFlds& flds, int snpt) const;

private:
    void InsMap(std::string& txt, std::string_view tmpl, int ln, int blkLn) const;
};
