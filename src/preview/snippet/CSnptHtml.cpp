/*
 * Produces and edits the HTML of the preview pages: the fixed page frame, sentence and block
 * spans, keyword highlights, the tick image, the More/Less image maps and the information table.
 * Templates carry "%s"/"%d" placeholders filled by Fll and "MAPNO"/"LINENO" markers filled by
 * FllLn. Edits find a block's or sentence's opening tag by id through SnptMrkp::FndIdTag and
 * insert after it or before the last "</span>". Inserts and removals come in pairs (InsTck/RmvTck,
 * InsMap/RmvArrws, WrpInAlgnP/RmvAlgnP), so the expander can strip a block back to its content and
 * decorate it again.
 */
#include "preview/snippet/CSnptHtml.h"

#include "preview/snippet/AscCls.h"
#include "preview/snippet/SnptMrkp.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The pages' fixed texts, as the preview and its script expect them byte for byte.
constexpr std::string_view kTtl = R"~(<HTML>   <HEAD>   <TITLE>  Talentra Pro Resume   </TITLE> )~";
constexpr std::string_view kStyl = R"~(<STYLE>.COLOR_ITEM {font-size:"20";color:red;} .DECOLOR_ITEM { color:black;} .COLOR_LINE{background-color:LightCyan    ;}.DECOLOR_LINE{background-color:white;}  .More_Link{font:11px Arial;background-color:white}   .BODYFORMAT{ background-color:White  ; FONT-SIZE:8.0pt; FONT-FAMILY: Tahoma;}  .TIPBOX{ text-align=justify;FONT-SIZE:9.0pt;FONT-FAMILY: Arial;margin=1px;padding-left=1px;padding-right=1px;padding-top=1px;padding-bottom=1px;background-color = #E6E6E6;border-color = #666;border=1px;border-style=solid;}  .TITLEBOX{ text-align=justify;border-color:#D2E4FC;width=650px; margin=1px;padding=2px;background-color=#D2E4FC;border=1px;border-style=solid;FONT-WEIGHT:BOLD;FONT-SIZE:11; FONT-FAMILY: Arial }.TITLEBOX2{ text-align=justify;border-color:#D2E4FC;width=650px; margin=1px;padding=2px;border=1px;border-style=solid;border-top-style:none;FONT-WEIGHT:BOLD;FONT-SIZE:11; FONT-FAMILY: Arial }   .TIPBOXRED{ text-align=justify;FONT-SIZE:9.0pt;FONT-FAMILY:Arial;color=red;margin=1px;padding-left=1px;padding-right=1px;padding-top=1px;padding-bottom=1px;background-color=#E6E6E6;border-color=#666;border=1px;border-style=solid; }  .ALIGN { padding-left:12px; text-indent:-12px; width:600px } .LISTFONT {padding-left:12px; text-indent:-12px; FONT-SIZE:11.0pt;FONT-FAMILY: Times New Roman;BORDERCOLOR: red} .TabFormat{padding-right:10px; FONT:11 Arial; vertical-align:top }</STYLE>)~";
constexpr std::string_view kScrpt1 = R"~(<script type="text/javascript"> function BodyClick() {  var obj;    var csid1;  var csid2;     var num = 0;  var pRGP = document.getElementById("FirstLine");  csid1 = pRGP.value.toString();   ;csid2 = csid1.split("/"); for(num = 0;num < csid2.length;num++)    {    obj = document.getElementById(csid2[num]);              if(obj!= null)  { obj.className = "DECOLOR_LINE"; }   }      pRGP.value ="";} )~";
constexpr std::string_view kScrpt2 = R"~(function  Change(what) { if(what.id == "clr:0"){ what.className = "COLOR_ITEM"; }} function  Change2(why) { if(why.id == "clr:0"){ why.className = "DECOLOR_ITEM"; }} </script> </head>)~";
constexpr std::string_view kBdy = R"~(<BODY id = "IE:1" class = "BODYFORMAT" onclick = "BodyClick();">)~";
// Its one placeholder is filled with kFrmVal in CmpsPrevwPg.
constexpr std::string_view kFrm = R"~(<FORM><input type = "hidden" name = "FirstLine" id = "FirstLine" value = %s ></FORM>)~";
constexpr std::string_view kFrmVal = "' '";
constexpr std::string_view kHdrOpn = R"~(<span class="LISTFONT">)~";
constexpr std::string_view kHdrCls = "</span><br>";
constexpr std::string_view kTxtTail = "<HR></BODY> </html>";
constexpr std::string_view kSnptTail = "<HR> </p></BODY> </html>";

constexpr std::string_view kSntSpn = R"~(<span id = %s class = DECOLOR_LINE >%s </span>)~";
// LINENO is filled by FllLn first, then the "%s" takes the sentence span.
constexpr std::string_view kBlkSpn = R"~(<span id ="Mores:LINENO"> %s </span>)~";
// Filled in order with the span id number, the background colour and the keyword text.
constexpr std::string_view kKwdSpn = R"~(<span id = "clr:%d" onMouseOver = "Change(this);" onMouseOut = "Change2(this);" class="DECOLOR_ITEM" style = "Font:bold; BACKGROUND-COLOR: %s" > %s</span>)~";
constexpr std::string_view kTck = R"~(<IMG SRC= "Images\tick.GIF" ALT = "Click to see more sentences." class ="DECOLOR_LINE"> )~";

// Image maps: "MAPNO" and "LINENO" become the line number.
constexpr std::string_view kMoreArrws = R"~(&nbsp;&nbsp;<img src = "Images\arrows1.gif" usemap="#Map:MAPNO" style="CURSOR: pointer" border = "0"/ > <map name="Map:MAPNO" id="Map:MAPNO"> <area shape="rect" coords="0,0,12,12" href="More:LINENO"alt = "See more sentence" /> <area shape="rect" coords="12,0,26,12" href="Morepara:LINENO" alt ="See more of the same paragraph" /> </map> )~";
constexpr std::string_view kLessArrws = R"~(&nbsp;&nbsp;<img src="Images\arrows2.gif"  border="0" usemap="#Map:MAPNO" / ><map name="Map:MAPNO" id="Map:MAPNO"><area shape="rect" coords="0,0,11,11" href="Less:LINENO" alt = "Hide one sentence"/><area shape="rect" coords="11,0,25,11" href="More:LINENO" alt = "See more sentence"/><area shape="rect" coords="25,0,38,12" href="Morepara:LINENO"  alt = "See more of the same paragraph"/></map>)~";
constexpr std::string_view kLessArrwsBtm = R"~(&nbsp;&nbsp;<img src="Images\arrows2.gif" border="0" usemap="#Map:MAPNO" align = "bottom" /><map name="Map:MAPNO" id="Map:MAPNO"><area shape="rect" coords="0,0,11,11" href="Less:LINENO" alt = "Hide one sentence"/><area shape="rect" coords="11,0,25,11" href="More:LINENO" alt = "See more sentence"/><area shape="rect" coords="25,0,38,12" href="Morepara:LINENO"  alt = "See more of the same paragraph"/></map>)~";
constexpr std::string_view kLessLnk = R"~(<a href="Less:LINENO"><img src= "Images\arrows5.gif"  border="0" href="Less:LINENO"/ ></a alt = "Hide one Sentence">)~";

constexpr std::string_view kAlgnP = R"~(<p class="ALIGN">)~";
constexpr std::string_view kAlgnPCls = "</p>";
constexpr std::string_view kSpnCls = "</span>";
constexpr std::string_view kBrks = "<BR><BR>";
constexpr std::string_view kDcLn = "DECOLOR_LINE";
constexpr std::string_view kClrLn = "COLOR_LINE";

constexpr std::string_view kMl = R"~(<a href = " mailto:%s " title ="Click to send mail" > %s </a> )~";
constexpr std::string_view kInfoTblHd = R"~(<TABLE cellspacing=0 cellpadding=2 >)~";
constexpr std::string_view kInfoTblBdy = R"~(  <TR>  <TD class= "TITLEBOX">  <B>Information-Extracted from Resume</B>  </TD>  </TR> <tr><td class= "TITLEBOX2"><Table border = '0' class="LISTFONT" cellspacing = '0' cellpadding = '0' ><tr><td class = "TabFormat"><b> Name: </b> </td><td class = "TabFormat">%s </td><td class = "TabFormat"><b>Phone:</b> </td> <td class = "TabFormat">%s</td></tr><tr><td class = "TabFormat"><b> Address:</b> </td><td class = "TabFormat">%s</td><td class = "TabFormat"><b>Cell:</b></td><td class = "TabFormat">%s</td></tr><tr><td class = "TabFormat" ><b>Email:</b></td><td class = "TabFormat">%s</td><td class = "TabFormat"><b>Pager:</b></td><td class = "TabFormat">%s</td></tr><TR><TD class = "TabFormat" BORDERCOLOR = red> <B>Exp: </b></TD><Td class = "TabFormat" >%s </td><td class = "TabFormat"><b>Web:</b></td><td class = "TabFormat">%s</td></tr></table> </td></tr><tr><td class = "TabFormat">&nbsp;</td></tr><TR>  <TD  class= "TITLEBOX">  <B>Keyword Matching Snippets from Resume</B>  </TD>  </TR>   </TABLE>)~";
constexpr std::string_view kSnptTtl = "<B>Keyword Matching Snippets from Resume</B>";
constexpr std::string_view kTxtTtl = "<B>Resume</B>";
constexpr std::string_view kTxtTblTail = "  ";

// A format's placeholders ("%s", "%d") filled in order; what is filled in is never rescanned.
std::string Fll(std::string_view fmt, std::initializer_list<std::string_view> args)
{
    // The reserve is an exact upper bound: each placeholder's two bytes are replaced, never added.
    std::size_t size = fmt.size();
    for (const std::string_view a : args)
        size += a.size();
    std::string out;
    out.reserve(size);
    auto arg = args.begin();
    std::size_t at = 0;
    while (arg != args.end()) {
        const std::size_t p = fmt.find('%', at);
        // A '%' as the last byte ends the filling; the rest of the format is copied as it is.
        if (p == std::string_view::npos || p + 1 >= fmt.size())
            break;
        // Any other '%' (as in "50%") is copied with the text before it, and the search goes on
        // after it.
        if (fmt[p + 1] != 's' && fmt[p + 1] != 'd') {
            out.append(fmt.substr(at, p + 1 - at));
            at = p + 1;
            continue;
        }
        // Fll("a%sb%dc", {"X", "7"}) gives "aXb7c". When arguments run out, the remaining
        // placeholders stay literal; extra arguments are ignored.
        out.append(fmt.substr(at, p - at));
        out.append(*arg++);
        at = p + 2;
    }
    out.append(fmt.substr(at));
    return out;
}

using SnptMrkp::RplcAll;

// A map template for line `ln`.
std::string FllLn(std::string_view tmpl, int ln)
{
    std::string s(tmpl);
    const std::string n = std::to_string(ln);
    RplcAll(s, "MAPNO", n);
    RplcAll(s, "LINENO", n);
    return s;
}

std::string TrmCmms(std::string s)
{
    // Only trailing commas go: "Main St,," becomes "Main St", while inner commas stay.
    while (!s.empty() && s.back() == ',')
        s.pop_back();
    return s;
}

// One address and nothing else: a single "@" with something on each side, e-mail
// characters only. Anything else could carry more than an address into the mailto link.
bool IsPlnEml(std::string_view s)
{
    const std::size_t at = s.find('@');
    return at != std::string_view::npos && at > 0 && at + 1 < s.size() && s.find('@', at + 1) == std::string_view::npos
           && std::all_of(s.begin(), s.end(), AscCls::IsEmlChr);
}

}  // namespace

std::string CSnptHtml::CmpsPrevwPg(std::string_view hdr, std::string_view body, int tail) const
{
    // Any tail value other than kTxtTl picks the snippet page's tail.
    const std::string_view tl = tail == kTxtTl ? kTxtTail : kSnptTail;
    std::string pg;
    pg.reserve(kTtl.size() + kStyl.size() + kScrpt1.size() + kScrpt2.size() + kBdy.size() + kFrm.size()
               + kHdrOpn.size() + hdr.size() + kHdrCls.size() + body.size() + tl.size());
    pg.append(kTtl).append(kStyl).append(kScrpt1).append(kScrpt2).append(kBdy);
    pg.append(Fll(kFrm, {kFrmVal}));
    pg.append(kHdrOpn).append(hdr).append(kHdrCls);
    pg.append(body).append(tl);
    return pg;
}

std::string CSnptHtml::FrmtSntId(int ln)
{
    return ln < 0 ? std::string() : std::string(kSntIdPfx) + std::to_string(ln);
}

std::string CSnptHtml::FrmtBlkId(int ln)
{
    return ln < 0 ? std::string() : std::string(kBlkIdPfx) + std::to_string(ln);
}

int CSnptHtml::WrpSntInSpan(std::string& txt, int ln) const
{
    if (txt.empty() || ln < 0)
        return -1;
    const std::string sntId = FrmtSntId(ln);
    // A text that already holds this sentence's span is refused, so a sentence is never wrapped
    // twice.
    if (SnptMrkp::FndIdTag(txt, sntId).Fnd())
        return -1;
    // The line number goes into the template before the text does, so the text's own bytes
    // are never taken for a placeholder.
    txt = Fll(FllLn(kBlkSpn, ln), {Fll(kSntSpn, {sntId, txt})});
    return 1;
}

int CSnptHtml::HghltKwd(std::string& txt, int pos, int len, ColorRef::Value clr) const
{
    if (txt.empty() || len <= 0 || pos < 0)
        return -1;
    // A range that runs past the text returns 0 and leaves the text unchanged.
    if (std::size_t(pos) + std::size_t(len) > txt.size())
        return 0;
    const std::string spn = WrpKwdInSpan(std::string_view(txt).substr(pos, len), clr);
    txt.replace(pos, len, spn);
    // Returns the growth in bytes, so a caller that highlights from the end never has to shift
    // positions it has yet to use.
    return int(spn.size()) - len;
}

std::string CSnptHtml::WrpKwdInSpan(std::string_view occ, ColorRef::Value clr) const
{
    if (occ.empty())
        return " ";
    // Red 255, green 0 and blue 0 give "RGB(255,0,0)".
    const std::string rgb = "RGB(" + std::to_string(ColorRef::red(clr)) + "," + std::to_string(ColorRef::green(clr))
                            + "," + std::to_string(ColorRef::blue(clr)) + ")";
    return Fll(kKwdSpn, {"1", rgb, occ});
}

void CSnptHtml::InsTck(std::string& txt, int ln) const
{
    const SnptMrkp::CIdTag tag = SnptMrkp::FndIdTag(txt, FrmtBlkId(ln));
    // The tick goes just after index tag.end of the block's opening tag, or at the very start when
    // the block id is not found.
    txt.insert(tag.Fnd() ? tag.end + 1 : 0, kTck);
}

void CSnptHtml::RmvTck(std::string& txt) const
{
    RplcAll(txt, kTck, {});
}

void CSnptHtml::InsMap(std::string& txt, std::string_view tmpl, int ln, int blkLn) const
{
    if (ln < 0)
        return;
    // The map goes before the last "</span>", or at the end when there is none; the block is then
    // wrapped in the align paragraph.
    const std::size_t at = txt.rfind(kSpnCls);
    txt.insert(at == std::string::npos ? txt.size() : at, FllLn(tmpl, ln));
    WrpInAlgnP(FrmtBlkId(blkLn), txt);
}

void CSnptHtml::AddMoreArrws(std::string& txt, int ln, int blkLn) const
{
    InsMap(txt, kMoreArrws, ln, blkLn);
}

void CSnptHtml::AddLessArrws(std::string& txt, int ln, int blkLn) const
{
    InsMap(txt, kLessArrws, ln, blkLn);
}

void CSnptHtml::AddLessArrwsBtm(std::string& txt, int ln, int blkLn) const
{
    InsMap(txt, kLessArrwsBtm, ln, blkLn);
}

void CSnptHtml::AddLessLnk(std::string& txt, int ln, int blkLn) const
{
    // A Less link already present for this line is not added again.
    if (ln >= 0 && txt.find(FllLn(kLessLnk, ln)) == std::string::npos)
        InsMap(txt, kLessLnk, ln, blkLn);
}

void CSnptHtml::RmvArrws(std::string& txt, int ln) const
{
    // A text with no "href" at all holds no map, so nothing is searched.
    if (ln < 0 || txt.find("href") == std::string::npos)
        return;
    for (const std::string_view tmpl : {kLessArrwsBtm, kLessArrws, kMoreArrws}) {
        const std::string map = FllLn(tmpl, ln);
        // Only one template kind is removed per call; the bottom-aligned Less map is tried first,
        // and the More map is removed as the last resort without a search.
        if (tmpl == kMoreArrws || txt.find(map) != std::string::npos) {
            RplcAll(txt, map, {});
            return;
        }
    }
}

int CSnptHtml::WrpInAlgnP(std::string_view blkId, std::string& txt) const
{
    const SnptMrkp::CIdTag tag = SnptMrkp::FndIdTag(txt, blkId);
    if (!tag.Fnd())
        return -1;
    const std::size_t cls = txt.rfind(kSpnCls);
    // The last "</span>" must lie after the opening tag, or nothing is wrapped.
    if (cls == std::string::npos || cls < tag.end)
        return -1;
    // The closing tag is inserted first, at a position past tag.end, so tag.end stays valid for
    // the second insert.
    txt.insert(cls, kAlgnPCls);
    txt.insert(tag.end + 1, kAlgnP);
    return 1;
}

int CSnptHtml::RmvAlgnP(std::string& txt) const
{
    if (txt.empty())
        return -1;
    RplcAll(txt, kAlgnP, {});
    RplcAll(txt, kAlgnPCls, {});
    return 1;
}

int CSnptHtml::AddBrks(std::string& txt) const
{
    if (txt.empty())
        return -1;
    txt.append(kBrks);
    return 1;
}

int CSnptHtml::StLnClr(std::string& txt, std::string_view sntId, std::size_t from) const
{
    const SnptMrkp::CIdTag tag = SnptMrkp::FndIdTag(txt, sntId, from);
    if (!tag.Fnd())
        return -1;
    // Only the sentence's own opening tag, [tag.pos, tag.end), is searched, so other spans'
    // classes stay as they are; an already coloured line still returns 1.
    const std::size_t p = std::string_view(txt).substr(0, tag.end).find(kDcLn, tag.pos);
    if (p != std::string::npos)
        txt.replace(p, kDcLn.size(), kClrLn);
    return 1;
}

std::string CSnptHtml::BldInfoTbl(const CSnptFlds& flds, int snpt) const
{
    const auto fld = [&flds](int id) {
        const auto it = flds.find(id);
        return it == flds.end() ? std::string() : it->second;
    };

    std::string addr;
    // Non-empty address lines are joined with ", " in field order.
    for (const int id : {kAddr1, kAddr2, kAddr3, kAddr4, kAddr5, kAddr6}) {
        const std::string ln = TrmCmms(fld(id));
        if (ln.empty())
            continue;
        if (!addr.empty())
            addr += ", ";
        addr += ln;
    }

    const std::string frst = TrmCmms(fld(kFrstNm));
    const std::string lst = TrmCmms(fld(kLstNm));
    // A missing first or last name leaves the other one alone, without a separator.
    const std::string nm = frst.empty() ? lst : lst.empty() ? frst : frst + " " + lst;

    const std::string exp1 = TrmCmms(fld(kExp1));
    const std::string exp2 = TrmCmms(fld(kExp2));
    // The second experience field comes first when both are set.
    const std::string exp = exp2.empty() ? exp1 : exp1.empty() ? exp2 : exp2 + ", " + exp1;

    const std::string eml = fld(kEml);
    const std::string emlEsc = SnptMrkp::EscHtml(eml);
    // Only a single plain address becomes a mailto link; anything else is shown as escaped text.
    // Either way it is escaped once, which is why it is passed below without EscHtml.
    const std::string emlCll = eml.empty() ? std::string() : IsPlnEml(eml) ? Fll(kMl, {emlEsc, emlEsc}) : emlEsc;

    std::string tmpl(kInfoTblHd);
    tmpl += '\t';
    tmpl += kInfoTblBdy;
    // For the text view the snippet title becomes the text title.
    if (snpt == 0) {
        RplcAll(tmpl, kSnptTtl, kTxtTtl);
        tmpl += kTxtTblTail;
    }
    using SnptMrkp::EscHtml;
    // The eight arguments fill the table's placeholders in order: name, phone, address, cell,
    // email, pager, experience and web.
    return Fll(tmpl, {EscHtml(nm), EscHtml(fld(kPhn)), EscHtml(addr), EscHtml(fld(kCll)), emlCll, EscHtml(fld(kPgr)),
                      EscHtml(exp), EscHtml(fld(kWeb))});
}
