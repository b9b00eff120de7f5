#pragma once
// Loads one of our sample destination drivers from the program folder as the program does,
// with its output file set to a test file, and builds transfer data as the program does.
#include "TestSupport.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/plugins/CPRDDll.h"
#include "core/plugins/CPRDDriver.h"
#include "core/plugins/CTrnDtaWrp.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QMap>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace sampletest {

// `file` "Spreadsheet.prd", its settings base "Spreadsheet"; `out` the output file.
inline std::unique_ptr<CPRDDriver> load(const QString& file, const QString& base, const QString& out)
{
    IniFile ini(GtUtls()->GtWrkDir() + base + QStringLiteral("Driver.ini"));
    EXPECT_TRUE(ini.writeString(QStringLiteral("Output"), QStringLiteral("File"), out));
    auto d = std::make_unique<CPRDDriver>();
    d->StPth(QDir(tltest::programDir()).filePath(file));
    d->StFlNme(file);
    EXPECT_EQ(d->LdSeq(QStringLiteral("Talentra Pro v5.0")), 0);
    return d;
}

struct Rec {
    QMap<int, QString> fields;
    QString notes;
    QString attachment;
};

// The control characters of a file other than tab, CR and LF.
inline QByteArray controlCharacters(const QByteArray& bytes)
{
    QByteArray out;
    for (const char c : bytes)
        if ((static_cast<unsigned char>(c) < 0x20 || c == 0x7F) && c != '\t' && c != '\r' && c != '\n') out += c;
    return out;
}

// One record transfer: 1 when the driver took and completed it.
inline int transfer(CPRDDriver& d, const Rec& r)
{
    CTrnDtaWrp w;
    for (auto it = r.fields.cbegin(); it != r.fields.cend(); ++it) w.AdDtaEnt(it.key(), it.value());
    w.m_nAddActvty = 1;
    w.m_sNts = r.notes;
    if (!r.attachment.isEmpty()) w.m_aAttchs << r.attachment;
    return d.TrnRec(&w);
}

// Transfers one record whose texts carry control characters (a terminal escape, a bell, a
// backspace, DEL) beside a tab and line breaks into `out`; the file's bytes.
inline QByteArray transferControls(const QString& file, const QString& base, const QString& out)
{
    {
        const auto d = load(file, base, out);
        const Rec r{{{1, QStringLiteral("A\x01nn\x1B[2J")}, {2, QStringLiteral("Lee\x7F\x0C")}, {6, QStringLiteral("Tab\there")}},
                    QStringLiteral("\x07" "Bell\r\nnext\x08 line"),
                    QStringLiteral("/home/r/cv/a\x1F" "b.doc")};
        EXPECT_EQ(transfer(*d, r), 1);
        EXPECT_EQ(d->EndTrn(1), 1);
    }
    const QByteArray bytes = tltest::readBytes(out);
    EXPECT_EQ(controlCharacters(bytes), QByteArray());
    return bytes;
}

// Notes added to the contact the driver holds, as the program adds comments after a record.
inline int addNotes(CPRDDriver& d, const QString& notes, const QString& attachment = {})
{
    CTrnDtaWrp w;
    w.m_sNts = notes;
    if (!attachment.isEmpty()) w.m_aAttchs << attachment;
    return d.StNtsNAttch(&w);
}

inline QString data(CPRDDriver& d, int item, int* answer = nullptr)
{
    std::array<char, 260> buf{};
    const int r = d.GtDta(item, buf.data(), 260);
    if (answer) *answer = r;
    return QString::fromLatin1(buf.data());
}

// Field ids and names the driver offers through getTagDetails, in id order.
inline QMap<int, QString> tags(CPRDDriver& d)
{
    QMap<int, QString> out;
    std::array<char, 1040> buf{};
    for (int id = 0; id < TL_PRD_MAX_FIELDS; ++id) {
        buf.fill('\0');
        if (d.GtPRDDll()->getTagDetails(id, buf.data(), 1040) > 0) out[id] = QString::fromLatin1(buf.data());
    }
    return out;
}

// The template menu as the field-tag menu walks it: "text" per item, "-" per separator,
// "text{...}" per sub-menu.
inline QString tmplMenu(CPRDDll& dll)
{
    std::array<char, 260> buf{};
    const std::function<QString(int, int)> walk = [&](int pos, int n) {
        QStringList parts;
        for (int i = 0; i < n; ++i) {
            const int flags = dll.GetTemplateMenu(pos < 0 ? i : pos, buf.data(), 260);
            const QString text = QString::fromLatin1(buf.data());
            if (flags == TL_PRD_TPL_SEPARATOR) parts << QStringLiteral("-");
            else if (flags == TL_PRD_TPL_ITEM) parts << text;
            else if (flags & TL_PRD_TPL_SUBMENU)
                parts << text + QLatin1Char('{') + walk(pos < 0 ? i : pos, TL_PRD_TPL_CHILDREN(flags)) + QLatin1Char('}');
            else parts << QStringLiteral("?%1").arg(flags);
        }
        return parts.join(QLatin1Char(','));
    };
    const int top = dll.GetTemplateMenu(-1, buf.data(), 260);
    return walk(-1, top);
}

}  // namespace sampletest
