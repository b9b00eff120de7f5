/*
 * Implements the job-category list on top of the generic CExRecLst, driven by one format
 * description: a file name, two marker strings and a field table. Every list method forwards one
 * to one to the generic list. CpyCtgRec uses the same format, so copies obey the same field sizes
 * as loading and saving.
 */
#include "CCtgExLst.h"

#include <array>

namespace {
using Fld = CExFld<CtgExRec>;
// Each entry names either a QString member with its buffer size or an int member with size 0,
// never both. Only Nm sets the last flag.
constexpr std::array<Fld, 7> kFlds{{
    {&CtgExRec::Nm, nullptr, CtgExRec::kNmSz, true},
    {nullptr, &CtgExRec::Tckd, 0, false},
    {nullptr, &CtgExRec::HltClr, 0, false},
    {&CtgExRec::MstKwds, nullptr, CtgExRec::kKwdSz, false},
    {nullptr, &CtgExRec::MinCnt, 0, false},
    {&CtgExRec::NcKwds, nullptr, CtgExRec::kKwdSz, false},
    {nullptr, &CtgExRec::Hlt, 0, false},
}};
// The same object configures m_Lst and CpyCtgRec.
constexpr CExFmt<CtgExRec> kFmt{"CategoryEx.ctg", u"\u00A5\u00A5\u00A5\u00A5", u"##$$##", kFlds};
}  // namespace

void CpyCtgRec(const CtgExRec& src, CtgExRec& dst)
{
    // Text fields are cut to their kNmSz or kKwdSz limits as kFmt describes them.
    CpyExRec(kFmt, src, dst);
}

CCtgExLst::CCtgExLst() : m_Lst(kFmt) {}
CCtgExLst::~CCtgExLst() = default;

int CCtgExLst::AddCtg(const CtgExRec* rec) { return m_Lst.Add(rec); }
int CCtgExLst::StCtg(int idx, const CtgExRec* rec) { return m_Lst.St(idx, rec); }
int CCtgExLst::GtCtg(int idx, CtgExRec* out) const { return m_Lst.Gt(idx, out); }
int CCtgExLst::IsVldIdx(int idx) const { return m_Lst.IsVld(idx); }
int CCtgExLst::DelCtg(int idx) { return m_Lst.Del(idx); }
int CCtgExLst::DelAllCtgs() { return m_Lst.DelAll(); }
int CCtgExLst::GtCtgCnt() const { return m_Lst.Cnt(); }
int CCtgExLst::LdCtgs() { return m_Lst.Ld(); }
int CCtgExLst::SvCtgs() { return m_Lst.Sv(); }
QString CCtgExLst::GtFlDir() const { return m_Lst.GtFlDir(); }
int CCtgExLst::GtFlPth(QString& path) const { return m_Lst.GtFlPth(path); }
int CCtgExLst::PrsCtgRec(QStringView txt, CtgExRec& rec) const { return m_Lst.PrsRec(txt, rec); }
QString CCtgExLst::FrmtCtgRec(const CtgExRec& rec) const { return m_Lst.FrmtRec(rec); }
