#pragma once
// The record-list files of the options ("CategoryEx.ctg", "KeywordEx.ctg",
// "QvKeywordEx.ctg"): an ordered list of owned records and the one text form they share.
// A record is its fields in the file's order, each followed by a 4-byte field terminator,
// then a 6-character record terminator. Text fields keep at most their buffer size - 1
// characters; integers are decimal.
#include "core/CTxtFlHlpr.h"
#include "stores/LstFlUtl.h"

#include <QString>
#include <QStringView>
#include <memory>
#include <span>
#include <vector>

template <class Rec>
struct CExFld {
    QString Rec::*Txt = nullptr;  // a text field, or
    int Rec::*Num = nullptr;      // an integer field
    int BufSz = 0;                // the text field's fixed buffer size in the record's bytes
    bool IsNm = false;            // the record's name: trimmed on save, empty means no record
    // The keyword text of the keyword lists, whose keywords are joined by the very bytes that
    // end a field there; the fields after it are numbers and are read from the record's end.
    bool IsFree = false;
};

template <class Rec>
struct CExFmt {
    const char* FlNm;
    QStringView FldTrm;
    QStringView RecTrm;
    std::span<const CExFld<Rec>> Flds;
};

// Field-by-field copy, text fields cut to their limits.
template <class Rec>
void CpyExRec(const CExFmt<Rec>& fmt, const Rec& src, Rec& dst)
{
    for (const CExFld<Rec>& f : fmt.Flds) {
        if (f.Txt) dst.*f.Txt = (src.*f.Txt).left(f.BufSz - 1);
        else dst.*f.Num = src.*f.Num;
    }
}

template <class Rec>
class CExRecLst {
public:
    explicit CExRecLst(const CExFmt<Rec>& fmt) : m_Fmt(fmt) {}
    CExRecLst(const CExRecLst&) = delete;
    CExRecLst& operator=(const CExRecLst&) = delete;

    int Cnt() const { return static_cast<int>(m_Recs.size()); }
    int IsVld(int idx) const { return idx >= 0 && idx < Cnt() ? 1 : 0; }

    int Add(const Rec* rec)
    {
        if (!rec) return -1;
        return RunQt(-1, [&] {
            auto copy = std::make_unique<Rec>();
            CpyExRec(m_Fmt, *rec, *copy);
            m_Recs.push_back(std::move(copy));
            return 1;
        });
    }

    int St(int idx, const Rec* rec)
    {
        if (!rec || !IsVld(idx)) return -1;
        return RunQt(-1, [&] {
            Rec copy;
            CpyExRec(m_Fmt, *rec, copy);
            *m_Recs[static_cast<std::size_t>(idx)] = std::move(copy);
            return 1;
        });
    }

    int Gt(int idx, Rec* out) const
    {
        if (!out || !IsVld(idx)) return -1;
        return RunQt(-1, [&] {
            *out = *m_Recs[static_cast<std::size_t>(idx)];
            return 1;
        });
    }

    int Del(int idx)
    {
        if (!IsVld(idx)) return -1;
        m_Recs.erase(m_Recs.begin() + idx);
        return 1;
    }

    int DelAll()
    {
        const int n = Cnt();
        m_Recs.clear();
        return n;
    }

    QString GtFlDir() const { return RunQt(QString(), [] { return GtLstFlDir(); }); }
    int GtFlPth(QString& path) const
    {
        return RunQt(0, [&] { return GtLstFlPth(QString::fromLatin1(m_Fmt.FlNm), path); });
    }

    // One record from its text, starting from the record's defaults. A missing field
    // terminator leaves that field and the later ones at their defaults. -1 for an empty text.
    int PrsRec(QStringView txt, Rec& rec) const
    {
        if (txt.isEmpty()) return -1;
        Rec parsed;
        const auto& flds = m_Fmt.Flds;
        const qsizetype trm = m_Fmt.FldTrm.size();
        for (std::size_t i = 0; i < flds.size(); ++i) {
            const CExFld<Rec>& f = flds[i];
            if (f.IsFree && PrsFreeTl(txt, i, parsed)) break;
            qsizetype end = txt.indexOf(m_Fmt.FldTrm);
            if (end < 0) break;
            // A text ending in the terminator's character is written right before the
            // terminator: the terminator is the last four of the run. A number holds no such
            // character, so there the run's extra characters begin the next field. Before a
            // keyword text (which never starts with a separator) the run holds whole
            // terminators beyond the text's own characters.
            if (f.Txt) {
                const QChar c = m_Fmt.FldTrm.front();
                qsizetype run = end + trm;
                while (run < txt.size() && txt[run] == c) ++run;
                const qsizetype xtra = run - end - trm;
                end += i + 1 < flds.size() && flds[i + 1].IsFree ? xtra % trm : xtra;
            }
            const QStringView fld = txt.first(end);
            if (f.Txt) parsed.*f.Txt = fld.left(f.BufSz - 1).toString();
            else parsed.*f.Num = AtoI(TrmWs(fld));
            txt = TrmWs(txt.mid(end + trm));
        }
        rec = std::move(parsed);
        return 1;
    }

    // The text of one record; empty when its trimmed name is empty.
    QString FrmtRec(const Rec& rec) const
    {
        QString out;
        for (const CExFld<Rec>& f : m_Fmt.Flds) {
            if (f.IsNm) {
                const QStringView nm = TrmWs(rec.*f.Txt);
                if (nm.isEmpty()) return {};
                out += nm;
            } else if (f.Txt) {
                out += rec.*f.Txt;
            } else {
                out += QString::number(rec.*f.Num);
            }
            out += m_Fmt.FldTrm;
        }
        return out;
    }

    // Appends the records of a file's text; text after the last record terminator is ignored.
    void PrsAll(QStringView txt)
    {
        for (qsizetype end = txt.indexOf(m_Fmt.RecTrm); end >= 0; end = txt.indexOf(m_Fmt.RecTrm)) {
            const QStringView recTxt = TrmWs(txt.first(end));
            Rec rec;
            if (PrsRec(recTxt, rec) == 1) m_Recs.push_back(std::make_unique<Rec>(std::move(rec)));
            txt = txt.mid(end + m_Fmt.RecTrm.size());
        }
    }

    QString BldTxt() const
    {
        QString out;
        for (const auto& rec : m_Recs) {
            const QString full = FrmtRec(*rec);
            const QStringView recTxt = TrmWs(full);
            if (recTxt.isEmpty()) continue;
            out += recTxt;
            out += m_Fmt.RecTrm;
        }
        return out;
    }

    // Appends the file's records (the list is not emptied first); 1, or -1 when the path is
    // empty or the file cannot be opened.
    int Ld()
    {
        return RunQt(-1, [&] {
            QString path;
            if (!GtFlPth(path)) return -1;
            QString txt;
            if (!RdLstFl(path, txt)) return -1;
            PrsAll(txt);
            return 1;
        });
    }

    // Writes every record; -1 when the path is empty or the file cannot be written, and the
    // previous file is then kept.
    int Sv() const
    {
        return RunQt(-1, [&] {
            const QString txt = BldTxt();
            QString path;
            if (!GtFlPth(path)) return -1;
            return CTxtFlHlpr().WrtWhlFl(path, txt) == 1 ? 1 : -1;
        });
    }

private:
    // The free field at flds[i] and the numbers after it, read from the end of a whole
    // record; false (nothing set) when the record lacks a terminator for any of them.
    bool PrsFreeTl(QStringView txt, std::size_t i, Rec& parsed) const
    {
        const auto& flds = m_Fmt.Flds;
        if (!txt.endsWith(m_Fmt.FldTrm)) return false;
        QStringView rest = txt.chopped(m_Fmt.FldTrm.size());
        std::vector<QStringView> tl(flds.size() - i - 1);
        for (std::size_t j = tl.size(); j-- > 0;) {
            const qsizetype p = rest.lastIndexOf(m_Fmt.FldTrm);
            if (p < 0) return false;
            tl[j] = rest.mid(p + m_Fmt.FldTrm.size());
            rest = rest.first(p);
        }
        parsed.*flds[i].Txt = rest.left(flds[i].BufSz - 1).toString();
        for (std::size_t j = 0; j < tl.size(); ++j) {
            const CExFld<Rec>& f = flds[i + 1 + j];
            if (f.Txt) parsed.*f.Txt = tl[j].left(f.BufSz - 1).toString();
            else parsed.*f.Num = AtoI(TrmWs(tl[j]));
        }
        return true;
    }

    const CExFmt<Rec>& m_Fmt;
    std::vector<std::unique_ptr<Rec>> m_Recs;
};
