#pragma once
// Numbers in cell texts, written and read the same way whatever the user's locale: the C
// library's formatting follows the locale Qt installs ("2,500000" under a decimal comma).
#include <QString>
#include <QStringView>

namespace GrdNum {

// "%lf" (six decimals) when decimals is negative, else "%1.<decimals>lf".
QString FmtNum(double value, int decimals = -1);
// As atof: leading blanks skipped, the longest number at the start read, 0 when none.
double RdNum(QStringView text);
// As atoi: leading blanks skipped, optional sign, the digits at the start; 0 when none.
long long RdInt(QStringView text);

}  // namespace GrdNum
