#pragma once
// The one case-insensitive text order of the program, used by every sort and every name
// comparison. It follows the word sort order of Windows rather than code points:
//   1. hyphens, apostrophes and control characters are ignored at first ("coop" and
//      "co-op" sort together), as are case and accents;
//   2. punctuation and symbols come before digits, digits before letters; ASCII
//      punctuation keeps the order " !"#$%&()*,./:;?@[\]^_`{|}~+<=>", other symbols
//      follow it by code point;
//   3. a letter sorts with its base letter ("é" with "e", "Š" with "s"; "æ", "œ" and "ß"
//      as "ae", "oe" and "ss"); letters outside the Latin alphabet follow "z";
//   4. ties are broken by accents, then by the ignored characters, then by the
//      case-folded text, so two texts compare equal exactly when they differ only in case.
#include <QByteArray>
#include <QStringView>

namespace TextCompare {

// Below 0, 0 or above 0 as a sorts before, with or after b.
int compare(QStringView a, QStringView b);
// True when the two texts differ at most in case.
bool equalsNoCase(QStringView a, QStringView b);
// A byte key whose plain byte order (memcmp, QByteArray::operator<) is the order of
// compare(); for sorting many texts, build each key once.
QByteArray sortKey(QStringView text);

// For std::sort, std::map and the like.
struct Less {
    bool operator()(QStringView a, QStringView b) const { return compare(a, b) < 0; }
};

}  // namespace TextCompare
