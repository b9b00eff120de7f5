/*
 * Fills the format box with six fixed labels whose item data is their index, 0 to 5. It also turns
 * a format number into a sample name made from one fixed person and date.
 */
#include "CFlNmFmtCmbBx.h"

#include <array>

namespace {
constexpr std::array<const char*, CFlNmFmtCmbBx::kFrmtCnt> kFrmts{
    "Last_Name First_Name - Date", "First_Name Last_Name - Date", "Last_Name First_Name",
    "First_Name Last_Name",        "File_Name - Last_Name First_Name", "File _Name",
};
}  // namespace

CFlNmFmtCmbBx::CFlNmFmtCmbBx(QWidget* parent) : CAcCmbBx(parent) {}

CFlNmFmtCmbBx::~CFlNmFmtCmbBx() = default;

void CFlNmFmtCmbBx::AdFrmts()
{
    for (int i = 0; i < kFrmtCnt; ++i) addItem(QString::fromLatin1(kFrmts[std::size_t(i)]), i);
}

void CFlNmFmtCmbBx::SlByDta(int dta)
{
    const int i = findData(dta);
    // findData returns -1 for an unknown number such as 9, so the first format is selected.
    setCurrentIndex(i < 0 ? 0 : i);
}

int CFlNmFmtCmbBx::GtSelDta() const
{
    const int i = currentIndex();
    return i < 0 ? 0 : itemData(i).toInt();
}

void CFlNmFmtCmbBx::GtExmpl(int frmt, const QString& flNme, QString& out)
{
    // An empty file name shows as "My_FileName", so format 4 with "" gives "My_FileName" followed
    // by the sample person's name.
    const QString fl = flNme.isEmpty() ? QStringLiteral("My_FileName") : flNme;
    switch (frmt) {
    case 0: out = QStringLiteral("Brennick Harold 06-23-02"); break;
    case 1: out = QStringLiteral("Harold Brennick 06-23-02"); break;
    case 2: out = QStringLiteral("Brennick Harold"); break;
    case 3: out = QStringLiteral("Harold Brennick"); break;
    case 4: out = fl + QStringLiteral(" Harold Brennick"); break;
    case 5: out = fl; break;
    default: break;
    }
}
