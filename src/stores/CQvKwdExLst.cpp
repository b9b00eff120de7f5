/*
 * Describes the alternate-keyword file as five field descriptors in file order plus one format
 * carrying the file name and its two marker strings; both the list and the record copy are built
 * from that one format.
 */
#include "CQvKwdExLst.h"

#include <array>

namespace {
using Fld = CExFld<QvKwdExRec>;
// The file's order differs from the record's.
constexpr std::array<Fld, 5> kFlds{{
    {nullptr, &QvKwdExRec::MinCnt, 0, false},
    {&QvKwdExRec::Nm, nullptr, QvKwdExRec::kNmSz, true},
    {&QvKwdExRec::Kwds, nullptr, QvKwdExRec::kKwdSz, false, true},
    {nullptr, &QvKwdExRec::Flg, 0, false},
    {nullptr, &QvKwdExRec::HltClr, 0, false},
}};
constexpr CExFmt<QvKwdExRec> kFmt{"QvKeywordEx.ctg", u"\u00A3\u00A3\u00A3\u00A3", u"$$##$$", kFlds};
}  // namespace

void CpyQvKwdRec(const QvKwdExRec& src, QvKwdExRec& dst) { CpyExRec(kFmt, src, dst); }

CQvKwdExLst::CQvKwdExLst() : CKwdStLst<QvKwdExRec>(kFmt) {}
