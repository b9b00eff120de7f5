/*
 * Checks the HTML that the resume preview builds around snippets: the fixed page frame, the header
 * tables filled from extracted fields, escaping with its map from raw to escaped offsets, id
 * lookup inside tags, keyword highlighting, sentence wrapping, and the tick, arrow and Less links
 * added to a sentence block and taken off again. The tests build a CSnptHtml, or call SnptMrkp's
 * static helpers, and compare whole strings byte for byte with the constants at the top, so any
 * change to a template's spacing fails here. Wrpd supplies a sentence already wrapped for a line,
 * and most block tests edit that string in place.
 */
#include "preview/snippet/CSnptHtml.h"
#include "preview/snippet/SnptMrkp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pages' fixed texts, byte for byte, as the preview and its script expect them.
const std::string kHead = std::string(R"~(<HTML>   <HEAD>   <TITLE>  Talentra Pro Resume   </TITLE> )~") + R"~(<STYLE>.COLOR_ITEM {font-size:"20";color:red;} .DECOLOR_ITEM { color:black;} .COLOR_LINE{background-color:LightCyan    ;}.DECOLOR_LINE{background-color:white;}  .More_Link{font:11px Arial;background-color:white}   .BODYFORMAT{ background-color:White  ; FONT-SIZE:8.0pt; FONT-FAMILY: Tahoma;}  .TIPBOX{ text-align=justify;FONT-SIZE:9.0pt;FONT-FAMILY: Arial;margin=1px;padding-left=1px;padding-right=1px;padding-top=1px;padding-bottom=1px;background-color = #E6E6E6;border-color = #666;border=1px;border-style=solid;}  .TITLEBOX{ text-align=justify;border-color:#D2E4FC;width=650px; margin=1px;padding=2px;background-color=#D2E4FC;border=1px;border-style=solid;FONT-WEIGHT:BOLD;FONT-SIZE:11; FONT-FAMILY: Arial }.TITLEBOX2{ text-align=justify;border-color:#D2E4FC;width=650px; margin=1px;padding=2px;border=1px;border-style=solid;border-top-style:none;FONT-WEIGHT:BOLD;FONT-SIZE:11; FONT-FAMILY: Arial }   .TIPBOXRED{ text-align=justify;FONT-SIZE:9.0pt;FONT-FAMILY:Arial;color=red;margin=1px;padding-left=1px;padding-right=1px;padding-top=1px;padding-bottom=1px;background-color=#E6E6E6;border-color=#666;border=1px;border-style=solid; }  .ALIGN { padding-left:12px; text-indent:-12px; width:600px } .LISTFONT {padding-left:12px; text-indent:-12px; FONT-SIZE:11.0pt;FONT-FAMILY: Times New Roman;BORDERCOLOR: red} .TabFormat{padding-right:10px; FONT:11 Arial; vertical-align:top }</STYLE>)~" + R"~(<script type="text/javascript"> function BodyClick() {  var obj;    var csid1;  var csid2;     var num = 0;  var pRGP = document.getElementById("FirstLine");  csid1 = pRGP.value.toString();   ;csid2 = csid1.split("/"); for(num = 0;num < csid2.length;num++)    {    obj = document.getElementById(csid2[num]);              if(obj!= null)  { obj.className = "DECOLOR_LINE"; }   }      pRGP.value ="";} )~"
                          + R"~(function  Change(what) { if(what.id == "clr:0"){ what.className = "COLOR_ITEM"; }} function  Change2(why) { if(why.id == "clr:0"){ why.className = "DECOLOR_ITEM"; }} </script> </head>)~" + R"~(<BODY id = "IE:1" class = "BODYFORMAT" onclick = "BodyClick();">)~"
                          + R"~(<FORM><input type = "hidden" name = "FirstLine" id = "FirstLine" value = ' ' ></FORM>)~";

const std::string kMoreArrws3 = R"~(&nbsp;&nbsp;<img src = "Images\arrows1.gif" usemap="#Map:3" style="CURSOR: pointer" border = "0"/ > <map name="Map:3" id="Map:3"> <area shape="rect" coords="0,0,12,12" href="More:3"alt = "See more sentence" /> <area shape="rect" coords="12,0,26,12" href="Morepara:3" alt ="See more of the same paragraph" /> </map> )~";
// Three-area variant with Less, More and Morepara links. RmvArrws removes it only when no
// bottom-aligned variant is left.
const std::string kLessArrws3 = R"~(&nbsp;&nbsp;<img src="Images\arrows2.gif"  border="0" usemap="#Map:3" / ><map name="Map:3" id="Map:3"><area shape="rect" coords="0,0,11,11" href="Less:3" alt = "Hide one sentence"/><area shape="rect" coords="11,0,25,11" href="More:3" alt = "See more sentence"/><area shape="rect" coords="25,0,38,12" href="Morepara:3"  alt = "See more of the same paragraph"/></map>)~";
// Same areas as kLessArrws3 with align = "bottom". RmvArrws takes out every copy of this variant
// before it looks at the other two.
const std::string kLessArrwsBtm3 = R"~(&nbsp;&nbsp;<img src="Images\arrows2.gif" border="0" usemap="#Map:3" align = "bottom" /><map name="Map:3" id="Map:3"><area shape="rect" coords="0,0,11,11" href="Less:3" alt = "Hide one sentence"/><area shape="rect" coords="11,0,25,11" href="More:3" alt = "See more sentence"/><area shape="rect" coords="25,0,38,12" href="Morepara:3"  alt = "See more of the same paragraph"/></map>)~";
// The single Less link that AddLessLnk inserts. A second call for the same line adds no second
// copy.
const std::string kLessLnk3 = R"~(<a href="Less:3"><img src= "Images\arrows5.gif"  border="0" href="Less:3"/ ></a alt = "Hide one Sentence">)~";
// The tick image that InsTck puts right after the block span's opening tag.
const std::string kTck = R"~(<IMG SRC= "Images\tick.GIF" ALT = "Click to see more sentences." class ="DECOLOR_LINE"> )~";

// The header tables with the fields of Full() filled in.
const std::string kSnptTbl = std::string("<TABLE cellspacing=0 cellpadding=2 >") + "\t" + R"~(  <TR>  <TD class= "TITLEBOX">  <B>Information-Extracted from Resume</B>  </TD>  </TR> <tr><td class= "TITLEBOX2"><Table border = '0' class="LISTFONT" cellspacing = '0' cellpadding = '0' ><tr><td class = "TabFormat"><b> Name: </b> </td><td class = "TabFormat">Ann Lee </td><td class = "TabFormat"><b>Phone:</b> </td> <td class = "TabFormat">555-0100</td></tr><tr><td class = "TabFormat"><b> Address:</b> </td><td class = "TabFormat">12 Elm St, Springfield, IL 62701</td><td class = "TabFormat"><b>Cell:</b></td><td class = "TabFormat">555-0101</td></tr><tr><td class = "TabFormat" ><b>Email:</b></td><td class = "TabFormat"><a href = " mailto:ann.lee@example.com " title ="Click to send mail" > ann.lee@example.com </a> </td><td class = "TabFormat"><b>Pager:</b></td><td class = "TabFormat">555-0102</td></tr><TR><TD class = "TabFormat" BORDERCOLOR = red> <B>Exp: </b></TD><Td class = "TabFormat" >Senior, 4 years </td><td class = "TabFormat"><b>Web:</b></td><td class = "TabFormat">www.example.com</td></tr></table> </td></tr><tr><td class = "TabFormat">&nbsp;</td></tr><TR>  <TD  class= "TITLEBOX">  <B>Keyword Matching Snippets from Resume</B>  </TD>  </TR>   </TABLE>)~";
// Differs from kSnptTbl only in the last title ("Resume" in place of the snippets title) and two
// trailing spaces. BldInfoTbl picks between the two by its second argument, 1 for snippets and 0
// for text.
const std::string kTxtTbl = std::string("<TABLE cellspacing=0 cellpadding=2 >") + "\t" + R"~(  <TR>  <TD class= "TITLEBOX">  <B>Information-Extracted from Resume</B>  </TD>  </TR> <tr><td class= "TITLEBOX2"><Table border = '0' class="LISTFONT" cellspacing = '0' cellpadding = '0' ><tr><td class = "TabFormat"><b> Name: </b> </td><td class = "TabFormat">Ann Lee </td><td class = "TabFormat"><b>Phone:</b> </td> <td class = "TabFormat">555-0100</td></tr><tr><td class = "TabFormat"><b> Address:</b> </td><td class = "TabFormat">12 Elm St, Springfield, IL 62701</td><td class = "TabFormat"><b>Cell:</b></td><td class = "TabFormat">555-0101</td></tr><tr><td class = "TabFormat" ><b>Email:</b></td><td class = "TabFormat"><a href = " mailto:ann.lee@example.com " title ="Click to send mail" > ann.lee@example.com </a> </td><td class = "TabFormat"><b>Pager:</b></td><td class = "TabFormat">555-0102</td></tr><TR><TD class = "TabFormat" BORDERCOLOR = red> <B>Exp: </b></TD><Td class = "TabFormat" >Senior, 4 years </td><td class = "TabFormat"><b>Web:</b></td><td class = "TabFormat">www.example.com</td></tr></table> </td></tr><tr><td class = "TabFormat">&nbsp;</td></tr><TR>  <TD  class= "TITLEBOX">  <B>Resume</B>  </TD>  </TR>   </TABLE>)~" + "  ";

CSnptFlds Full()
{
    return {{CSnptHtml::kFrstNm, "Ann,"},  {CSnptHtml::kLstNm, "Lee"},        {CSnptHtml::kAddr1, "12 Elm St,"},
            {CSnptHtml::kAddr3, "Springfield"}, {CSnptHtml::kAddr6, "IL 62701"}, {CSnptHtml::kPhn, "555-0100"},
            {CSnptHtml::kCll, "555-0101"}, {CSnptHtml::kPgr, "555-0102"},  {CSnptHtml::kEml, "ann.lee@example.com"},
            {CSnptHtml::kWeb, "www.example.com"}, {CSnptHtml::kExp1, "4 years"}, {CSnptHtml::kExp2, "Senior,"}};
}

// The text between `pre` and the next `post` of `s`.
std::string Btwn(const std::string& s, const std::string& pre, const std::string& post)
{
    // When either end is missing, a marker string is returned instead of throwing, so EXPECT_EQ
    // prints which end was absent.
    const std::size_t a = s.find(pre);
    if (a == std::string::npos)
        return "<no " + pre + ">";
    // The search for post starts after pre, so a post that also occurs inside pre is not matched.
    // For " </td>" after nmPre, it finds the end of the name cell.
    const std::size_t b = s.find(post, a + pre.size());
    // The length is b minus the end of pre, so the result is the cell's content without either
    // delimiter.
    return b == std::string::npos ? "<no end>" : s.substr(a + pre.size(), b - a - pre.size());
}

// Takes the text by value and ignores WrpSntInSpan's return, giving a line-numbered wrapped
// sentence that tests use as input or as expected output.
std::string Wrpd(int ln, std::string txt)
{
    CSnptHtml().WrpSntInSpan(txt, ln);
    return txt;
}

}  // namespace

// The snippet page closes with "<HR> </p>" and the text page with "<HR>" alone. Both put the
// header in a LISTFONT span followed by <br>, with the body after it.
TEST(CSnptHtml, PagesAreTheFixedFrameAroundHeaderAndBody)
{
    const CSnptHtml h;
    EXPECT_EQ(h.CmpsPrevwPg("HDR", "BODY", CSnptHtml::kSnptTl),
              kHead + R"(<span class="LISTFONT">HDR</span><br>BODY<HR> </p></BODY> </html>)");
    EXPECT_EQ(h.CmpsPrevwPg("HDR", "BODY", CSnptHtml::kTxtTl),
              kHead + R"(<span class="LISTFONT">HDR</span><br>BODY<HR></BODY> </html>)");
}

// The fields come out in table order (name, phone, address, cell, e-mail, pager, experience, web),
// whatever order Full lists them in.
TEST(CSnptHtml, HeaderTablesAreTheFixedTemplatesFilledInOrder)
{
    const CSnptHtml h;
    EXPECT_EQ(h.BldInfoTbl(Full(), 1), kSnptTbl);
    EXPECT_EQ(h.BldInfoTbl(Full(), 0), kTxtTbl);
}

TEST(CSnptHtml, HeaderFieldsAreJoinedTrimmedAndEscaped)
{
    const std::string nmPre = R"(<b> Name: </b> </td><td class = "TabFormat">)";
    const std::string emlPre = R"(<b>Email:</b></td><td class = "TabFormat">)";
    const std::string expPre = R"(<B>Exp: </b></TD><Td class = "TabFormat" >)";
    const std::string addrPre = R"(<b> Address:</b> </td><td class = "TabFormat">)";
    // Each case checks one cell: pre and post bracket it in the snippet table, and cell is the
    // expected content after trimming, joining and escaping.
    const struct {
        const char* name;
        CSnptFlds flds;
        std::string pre, post, cell;
    } cases[] = {
        {"last name alone", {{CSnptHtml::kLstNm, "Lee,,"}}, nmPre, " </td>", "Lee"},
        {"first name alone", {{CSnptHtml::kFrstNm, "Ann"}, {CSnptHtml::kLstNm, ","}}, nmPre, " </td>", "Ann"},
        {"no name", {}, nmPre, " </td>", ""},
        {"name escaped", {{CSnptHtml::kFrstNm, "<b>Ann</b>"}, {CSnptHtml::kLstNm, "O\"Hara & Co"}}, nmPre, " </td>",
         "&lt;b&gt;Ann&lt;/b&gt; O&quot;Hara &amp; Co"},
        {"experience 141 alone", {{CSnptHtml::kExp1, "3 years,"}}, expPre, " </td>", "3 years"},
        {"experience 142 alone", {{CSnptHtml::kExp2, "Lead"}}, expPre, " </td>", "Lead"},
        {"experience both", {{CSnptHtml::kExp1, "3 years"}, {CSnptHtml::kExp2, "Lead"}}, expPre, " </td>", "Lead, 3 years"},
        {"address skips empty lines",
         {{CSnptHtml::kAddr2, "Suite 4,"}, {CSnptHtml::kAddr4, ""}, {CSnptHtml::kAddr5, "Boston"}}, addrPre, "</td>",
         "Suite 4, Boston"},
        {"no e-mail: empty cell", {}, emlPre, "</td>", ""},
        {"plain e-mail is a link", {{CSnptHtml::kEml, "a.b-c_d~e@x.org"}}, emlPre, "</td>",
         R"(<a href = " mailto:a.b-c_d~e@x.org " title ="Click to send mail" > a.b-c_d~e@x.org </a> )"},
        {"hostile e-mail: text, no link", {{CSnptHtml::kEml, R"~(x@y.com" onclick="evil())~"}}, emlPre, "</td>",
         "x@y.com&quot; onclick=&quot;evil()"},
        {"two addresses: no link", {{CSnptHtml::kEml, "a@x.org b@y.org"}}, emlPre, "</td>", "a@x.org b@y.org"},
        {"two @: no link", {{CSnptHtml::kEml, "a@b@c"}}, emlPre, "</td>", "a@b@c"},
        {"nothing before @: no link", {{CSnptHtml::kEml, "@x.org"}}, emlPre, "</td>", "@x.org"},
        {"no @: no link", {{CSnptHtml::kEml, "javascript:alert(1)"}}, emlPre, "</td>", "javascript:alert(1)"},
    };
    const CSnptHtml h;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds the snippet table and cuts out its one cell. Btwn's markers make a
        // misplaced or missing cell show plainly.
        EXPECT_EQ(Btwn(h.BldInfoTbl(c.flds, 1), c.pre, c.post), c.cell);
    }
}

// EscHtml returns the escaped text and fills offs with one entry per raw byte plus one for the
// end, giving each byte's position in the escaped text.
TEST(SnptMrkp, EscapingMapsEveryRawOffset)
{
    std::vector<int> offs;
    EXPECT_EQ(SnptMrkp::EscHtml("R&D <b>", &offs), "R&amp;D &lt;b&gt;");
    // Traced: R stays at 0 and & starts at 1 as "&amp;", so D lands at 6 and the blank at 7. "<"
    // at 8 becomes "&lt;", so b is at 12, ">" at 13 becomes "&gt;", and the end is 17.
    EXPECT_EQ(offs, (std::vector<int>{0, 1, 6, 7, 8, 12, 13, 17}));
    // A non-ASCII byte is copied as one byte. Each quote grows to "&quot;", six bytes, so the
    // offsets are 0, 6, 7, 13.
    EXPECT_EQ(SnptMrkp::EscHtml("\"\xe9\"", &offs), "&quot;\xe9&quot;");
    EXPECT_EQ(offs, (std::vector<int>{0, 6, 7, 13}));
    // Empty input still gives one offset, the end at 0, so offs[pos + len] is valid for any run
    // inside the text.
    EXPECT_EQ(SnptMrkp::EscHtml("", &offs), "");
    EXPECT_EQ(offs, std::vector<int>{0});

    // A match found in the raw text highlights the whole escaped run, entities included.
    const std::string raw = "R&D <b>";
    std::string esc = SnptMrkp::EscHtml(raw, &offs);
    const int pos = 2, len = 4;  // "D <b"
    // The escaped length comes from the two offsets: offs[6] - offs[2] = 13 - 6 = 7, which covers
    // "D &lt;b" whole, so no entity is cut in half.
    const int escLen = offs[pos + len] - offs[pos];
    EXPECT_GT(CSnptHtml().HghltKwd(esc, offs[pos], escLen, 0), 0);
    EXPECT_NE(esc.find(R"(" > D &lt;b</span>&gt;)"), std::string::npos) << esc;
}

TEST(SnptMrkp, IdsAreFoundOnlyInsideTheirOwnTag)
{
    const std::string html = R"(<span id ="Mores:12"> <span id = Sentence_12 class = DECOLOR_LINE >id = Sentence_1 x </span> </span>)"
                             R"(<map name="Map:1" id="Map:1"></map>)";
    // "Mores:1" is a prefix of "Mores:12" but does not match: the id must match in full.
    EXPECT_FALSE(SnptMrkp::FndIdTag(html, "Mores:1").Fnd());
    EXPECT_FALSE(SnptMrkp::FndIdTag(html, "Sentence_1").Fnd());  // text between tags is no markup
    EXPECT_FALSE(SnptMrkp::FndIdTag(html, "").Fnd());
    const SnptMrkp::CIdTag blk = SnptMrkp::FndIdTag(html, "Mores:12");
    // pos is where the id's value starts, and end is the closing '>' of the tag that holds it.
    EXPECT_EQ(blk.pos, html.find("Mores:12"));
    EXPECT_EQ(blk.end, html.find('>'));
    const SnptMrkp::CIdTag snt = SnptMrkp::FndIdTag(html, "Sentence_12");
    // The '>' comes 13 bytes after "DECOLOR_LINE " begins, so end is the tag's own '>' even though
    // the class value is unquoted.
    EXPECT_EQ(snt.end, html.find("DECOLOR_LINE >") + 13);
    EXPECT_TRUE(SnptMrkp::FndIdTag(html, "Map:1").Fnd());  // name= is no id, id= is
    EXPECT_FALSE(SnptMrkp::FndIdTag("<span id = Sentence_1", "Sentence_1").Fnd());  // unclosed tag
}

TEST(CSnptHtml, HighlightWrapsTheMatchedRun)
{
    // The fixed start of the highlight span. The colour and " > " follow it, then the matched text
    // and </span>.
    const std::string span1 = R"(<span id = "clr:1" onMouseOver = "Change(this);" onMouseOut = "Change2(this);" class="DECOLOR_ITEM" style = "Font:bold; BACKGROUND-COLOR: )";
    const struct {
        const char* name;
        std::string txt;
        int pos, len;
        // ColorRef keeps red in the low byte, so 0x00FF8000 comes out as RGB(0,128,255).
        ColorRef::Value clr;
        int rslt;
        std::string after;
    } cases[] = {
        {"at the end of the line", "I know Java", 7, 4, 0x00FF8000, int(span1.size()) + 25,
         "I know " + span1 + R"~(RGB(0,128,255)" > Java</span>)~"},
        {"phrase over two blanks", "a project  manager.", 2, 16, ColorRef::rgb(255, 0, 0), int(span1.size()) + 23,
         "a " + span1 + R"~(RGB(255,0,0)" > project  manager</span>.)~"},
        {"keeps the text's case", "JAVA", 0, 4, 0, int(span1.size()) + 21, span1 + R"~(RGB(0,0,0)" > JAVA</span>)~"},
        {"runs past the end: 0", "I know Java", 8, 4, 0, 0, "I know Java"},
        {"empty text: -1", "", 0, 1, 0, -1, ""},
        {"empty run: -1", "Java", 0, 0, 0, -1, "Java"},
        {"negative position: -1", "Java", -1, 2, 0, -1, "Java"},
    };
    const CSnptHtml h;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string txt = c.txt;
        EXPECT_EQ(h.HghltKwd(txt, c.pos, c.len, c.clr), c.rslt);
        EXPECT_EQ(txt, c.after);
        if (c.rslt >= 0) {
            // For every case that does not fail, the return equals the growth of the text, which
            // callers can use to shift later positions.
            EXPECT_EQ(std::size_t(c.rslt), c.after.size() - c.txt.size());
        }
    }
    // An empty keyword still gives a single blank, not an empty string.
    EXPECT_EQ(h.WrpKwdInSpan("", 0), " ");
}

TEST(CSnptHtml, WrappingASentenceOnce)
{
    const CSnptHtml h;
    std::string txt = "Knows LINENO & %s";
    // The sentence text goes in unescaped: "&" and "%s" are kept as they are, with no formatting
    // applied.
    EXPECT_EQ(h.WrpSntInSpan(txt, 4), 1);
    const std::string once = R"(<span id ="Mores:4"> <span id = Sentence_4 class = DECOLOR_LINE >Knows LINENO & %s </span> </span>)";
    EXPECT_EQ(txt, once);
    // A second call finds this line's own wrapping, returns -1 and changes nothing, so wrapping is
    // not nested.
    EXPECT_EQ(h.WrpSntInSpan(txt, 4), -1);
    EXPECT_EQ(txt, once);

    // Another line's span, or the id as plain text, is no wrapping of this line.
    std::string other = Wrpd(12, "x");
    EXPECT_EQ(h.WrpSntInSpan(other, 1), 1);
    std::string plain = "see Sentence_4 here";
    // The id as plain text between tags is not taken for a wrapping, because ids are looked up
    // only inside tags.
    EXPECT_EQ(h.WrpSntInSpan(plain, 4), 1);

    std::string empty;
    EXPECT_EQ(h.WrpSntInSpan(empty, 1), -1);
    std::string neg = "x";
    EXPECT_EQ(h.WrpSntInSpan(neg, -1), -1);
    EXPECT_EQ(neg, "x");
    EXPECT_EQ(CSnptHtml::FrmtSntId(7), "Sentence_7");
    // A negative line number formats to an empty id, and that empty id makes FndIdTag report
    // nothing found.
    EXPECT_EQ(CSnptHtml::FrmtSntId(-1), "");
}

TEST(CSnptHtml, FirstLinksMakeTheFinishedBlock)
{
    const CSnptHtml h;
    std::string blk = Wrpd(3, "Led a team.");
    // The tick goes right after the block span's opening tag, and the arrows go before its closing
    // tag. Together they add the ALIGN paragraph around the content.
    h.InsTck(blk, 3);
    h.AddMoreArrws(blk, 3, 3);
    EXPECT_EQ(blk, R"(<span id ="Mores:3"><p class="ALIGN">)" + kTck
                       + R"( <span id = Sentence_3 class = DECOLOR_LINE >Led a team. </span> )" + kMoreArrws3
                       + "</p></span>");

    // Taking the links apart again leaves the wrapped sentence.
    h.RmvTck(blk);
    // RmvArrws is given the line number so that it removes only this line's map.
    h.RmvArrws(blk, 3);
    // RmvAlgnP returns 1 when it has removed the paragraph. With the tick and arrows already gone,
    // the block is again exactly the plain wrapped sentence.
    EXPECT_EQ(h.RmvAlgnP(blk), 1);
    EXPECT_EQ(blk, Wrpd(3, "Led a team."));
}

TEST(CSnptHtml, LessLinksAndTheirRemoval)
{
    const CSnptHtml h;
    std::string blk = Wrpd(3, "x");
    h.AddLessLnk(blk, 3, 3);
    // The second call finds the link already there and adds nothing.
    h.AddLessLnk(blk, 3, 3);
    EXPECT_EQ(blk, R"(<span id ="Mores:3"><p class="ALIGN"> <span id = Sentence_3 class = DECOLOR_LINE >x </span> )" + kLessLnk3
                       + "</p></span>");

    const struct {
        const char* name;
        std::string txt;
        int ln;
        std::string after;
    } cases[] = {
        {"bottom Less first", "a" + kLessArrwsBtm3 + "b" + kLessArrws3 + "c" + kLessArrwsBtm3, 3, "ab" + kLessArrws3 + "c"},
        {"then Less", "a" + kLessArrws3 + "b" + kMoreArrws3 + "c", 3, "ab" + kMoreArrws3 + "c"},
        {"then More", "a" + kMoreArrws3 + "b", 3, "ab"},
        {"another line's map stays", "a" + kMoreArrws3 + "b", 30, "a" + kMoreArrws3 + "b"},
        {"no link at all", R"(<span id ="Mores:3"> text </span>)", 3, R"(<span id ="Mores:3"> text </span>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string txt = c.txt;
        h.RmvArrws(txt, c.ln);
        EXPECT_EQ(txt, c.after);
    }
}

TEST(CSnptHtml, TickAndTintFindTheirOwnLine)
{
    const CSnptHtml h;
    const std::string l12 = Wrpd(12, "twelve");
    const std::string l1 = Wrpd(1, "one");
    const struct {
        const char* name;
        std::string txt;
        int ln;
        std::string tckd;
    } cases[] = {
        {"line 1 after line 12", l12 + l1, 1,
         l12 + R"(<span id ="Mores:1">)" + kTck + l1.substr(l1.find('>') + 1)},
        {"line 12 after line 1", l1 + l12, 12,
         l1 + R"(<span id ="Mores:12">)" + kTck + l12.substr(l12.find('>') + 1)},
        {"no block span: in front", "plain Mores:1 text", 1, kTck + "plain Mores:1 text"},
        {"no closing >: in front", R"(<span id ="Mores:1")", 1, kTck + R"(<span id ="Mores:1")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string txt = c.txt;
        h.InsTck(txt, c.ln);
        EXPECT_EQ(txt, c.tckd);
    }

    std::string both = l12 + l1;
    // StLnClr swaps DECOLOR_LINE for COLOR_LINE in the sentence span with that id and returns 1.
    // An id that is not present returns -1.
    EXPECT_EQ(h.StLnClr(both, CSnptHtml::FrmtSntId(1)), 1);
    // The offset from l1 is used on a fresh copy of the same line-1 string, so it points at the
    // same class value.
    EXPECT_EQ(both, l12 + Wrpd(1, "one").replace(l1.find("DECOLOR_LINE"), 12, "COLOR_LINE"));
    EXPECT_EQ(h.StLnClr(both, CSnptHtml::FrmtSntId(2)), -1);
}

TEST(CSnptHtml, FramesAndBreaksRefuseWhatTheyCannotHold)
{
    const CSnptHtml h;
    std::string noId = "<span>x</span>";
    // Without the id in a tag, or without the block's closing tag, WrpInAlgnP returns -1 and
    // leaves the text unchanged.
    EXPECT_EQ(h.WrpInAlgnP("Mores:1", noId), -1);
    EXPECT_EQ(noId, "<span>x</span>");
    std::string noCls = R"(<span id ="Mores:1">x)";
    EXPECT_EQ(h.WrpInAlgnP("Mores:1", noCls), -1);
    EXPECT_EQ(noCls, R"(<span id ="Mores:1">x)");

    std::string empty;
    EXPECT_EQ(h.RmvAlgnP(empty), -1);
    // Empty text is refused with -1. Any other text gets two <BR> tags appended and returns 1.
    EXPECT_EQ(h.AddBrks(empty), -1);
    std::string ln = "x";
    EXPECT_EQ(h.AddBrks(ln), 1);
    EXPECT_EQ(ln, "x<BR><BR>");
}
