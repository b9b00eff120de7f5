/*
 * Describes the five fields Tckd, Nm, Kwds, HltClr and Hlt of a KwdExRec and its file format. Both
 * record copying and the list constructor are driven by this one description.
 */
#include "CKwdExLst.h"

#include <array>

namespace {
using Fld = CExFld<KwdExRec>;
constexpr std::array<Fld, 5> kFlds{{
    {nullptr, &KwdExRec::Tckd, 0, false},
    {&KwdExRec::Nm, nullptr, KwdExRec::kNmSz, true},
    {&KwdExRec::Kwds, nullptr, KwdExRec::kKwdSz, false, true},
    {nullptr, &KwdExRec::HltClr, 0, false},
    {nullptr, &KwdExRec::Hlt, 0, false},
}};
constexpr CExFmt<KwdExRec> kFmt{"KeywordEx.ctg", u"\u00A3\u00A3\u00A3\u00A3", u"$$##$$", kFlds};
}  // namespace

void CpyKwdRec(const KwdExRec& src, KwdExRec& dst) { CpyExRec(kFmt, src, dst); }

CKwdExLst::CKwdExLst() : CKwdStLst<KwdExRec>(kFmt) {}
