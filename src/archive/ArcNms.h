#pragma once
// Names of a settings archive's entries and of the files they come from, as the system spells
// them: bytes that are no UTF-8 keep their bytes through a QString.
#include <QByteArray>
#include <QString>

#include <utility>

namespace ArcNms {
// A name's bytes as text: a byte that is no part of UTF-8 stands as one character of
// U+DC80..U+DCFF, which no decoded name holds, so that every name comes back with its bytes.
QString Dec(const QByteArray& b);
// And back.
QByteArray Enc(const QString& s);
// The folder of an entry's name ("" the top) and its file name.
std::pair<QString, QString> Spl(const QString& rel);
// A name as an archive's readers read it back: a name that is no UTF-8 (one that Dec gave
// characters of U+DC80..U+DCFF) is read as CP437, so two names may read alike there.
QString Spld(const QString& nme);
}  // namespace ArcNms
