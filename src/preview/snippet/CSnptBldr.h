#pragma once
// The builder of the Snippet View and Text View pages. Snippet View shows, under the contact
// header, every sentence with a keyword hit, highlighted in its keyword's colour, with links
// that reveal the neighbouring sentences; Text View shows the whole text highlighted; a keyword
// build shows the sentences of one keyword. It keeps the last build's model, blocks and history
// to answer the page's More, MorePara and Less links, and changes the live page in place after
// each. Used on the user-interface thread only.
#include "platform/BucketOrderMap.h"
#include "preview/snippet/CSnptDoc.h"
#include "preview/snippet/CSnptExpndr.h"
#include "preview/snippet/CSnptHtml.h"
#include "preview/snippet/CSnptRslt.h"
#include "preview/snippet/CTxtSpltr.h"
#include "processing/CSnptBldr.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSearcherDll;

// How much of a resume one page is built from. A page stays quick to build and to show, and a
// More or Less step never sends the page more than about what the build made, however big or
// busy the text is; a page built from less than the whole text says so.
struct CSnptLmts {
    // The bytes of text a page holds, counted escaped as the page holds them; the text past
    // them is left out.
    std::size_t txt = 256 * 1024;
    // Snippet View: sentences are taken while their markup (a sentence with hits with its
    // highlights and links, any other as wrapped) comes to fewer bytes than this.
    std::size_t snts = 512 * 1024;
};

class CSnptBldr : public CSnptBldrSvc {
public:
    // The keyword library finds the keywords; it must outlive the builder.
    explicit CSnptBldr(const CSearcherDll& srchr, CSnptLmts lmts = {});
    ~CSnptBldr() override;
    CSnptBldr(const CSnptBldr&) = delete;
    CSnptBldr& operator=(const CSnptBldr&) = delete;

    int StHtmlDoc(CPrvwDocPtr doc) override;
    void StOutPth(const QString& pth) override;
    // The texts reach the pages as Windows-1252 bytes; the two ints are unused.
    int BldSnptVw(const CFrmDtaMap& frm, const QString& txt, const CKwdClrMap& clrs, int a, int b) override;
    int BldTxtVw(const CFrmDtaMap& frm, const QString& txt, const CKwdClrMap& clrs, int a, int b) override;
    int BldKwdSnpt(const QString& kwd) override;
    int ShMoreSnt(int n) override;
    int ShMorePara(int n) override;
    int ShLessSnt(int n) override;

    // The same on byte texts. 1; -1 for an empty text or a page that could not be written.
    int BldSnptVw(CSnptFlds flds, std::string_view txt, const CKwdClrs& clrs);
    int BldTxtVw(CSnptFlds flds, std::string_view txt, const CKwdClrs& clrs);
    int BldKwdSnpt(const std::string& kwd);

    // Cleans the e-mail field and makes the header block: 1.
    int BldInfoHdr(CSnptFlds& flds, int snpt);
    // The run of e-mail characters around the first "@"; a text without one unchanged.
    static std::string ExtrctEml(std::string_view eml);
    // The keyword's positions in the text from the keyword library (at most one match block):
    // 1 when there is one, else -1.
    int FndKwdPstns(std::string_view txt, const std::string& kwd, std::vector<int>& pstns) const;
    // Highlights line n's hits in `txt`, wraps it and adds its links (or two line breaks) and
    // its history entry.
    void AddPara2Snpt(int n, std::string& txt, int lnks);
    // 1; -1 when the page file cannot be written.
    int WrtSnptPg();
    int WrtTxtPg(std::string txt);

    const CSnptDoc& GtDoc() const { return m_doc; }
    const CSnptRslt* GtRslt() const { return m_rslt.get(); }
    const CSnptHstry& GtHstry() const { return m_hst; }
    const CSnptExpndr& GtXpndr() const { return m_xpndr; }
    const CKwdClrs& GtKwdClrs() const { return m_kwdClrs; }
    int IsTxtBld() const { return m_txtBld; }
    // True when the last page was built from part of its text.
    bool IsCut() const { return m_cut; }
    // The line a cut page ends with, in the page's own style.
    static std::string CutNote();
    // How many leading bytes of `txt` fit in `cap` bytes once escaped.
    static std::size_t FtLen(std::string_view txt, std::size_t cap);

private:
    void AddKwd2Snpt(int ln, const std::string& kwd, std::string& txt, const CKwdClrs& clrs);
    void NewRslt();
    int WrtPg(const std::string& pg) const;
    // More (`more` not 0) or MorePara on block n, then the live page.
    int Expnd(int n, int more);
    void UpdDomAftrExpnd(int n);
    void UpdDomAftrCllps(int n, const std::vector<int>& rfrsh);
    // Empties the elements of the lines between the block's ends and its key line that may
    // still stand on the page as blocks of their own.
    void ClrTknIn(int n, int frst, int lst);

    const CSearcherDll& m_srchr;
    const CSnptLmts m_lmts;
    std::string m_hdr;
    QString m_pth;
    std::string m_txt;
    int m_txtBld = 0;
    CPrvwDocPtr m_pDoc;
    CSnptHtml m_wrt;
    CTxtSpltr m_spltr;
    CSnptExpndr m_xpndr;
    // The builds replace their result: the list of results never holds more than the current.
    std::unique_ptr<CSnptRslt> m_rslt;
    CSnptDoc m_doc;
    CSnptHstry m_hst;
    CKwdClrs m_kwdClrs;
    // Bytes that follow the sentence in its two spans.
    std::size_t m_wrpSfx = 0;
    // The page being written, and the model, come from part of their text.
    bool m_cut = false;
    bool m_mdlCut = false;
};
