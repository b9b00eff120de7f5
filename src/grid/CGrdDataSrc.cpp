/*
 * Default bodies for every data-source call. The data calls answer -1 (not supported), the move
 * and edit hooks answer 1, and the two change hooks do nothing, so a subclass overrides only the
 * calls it serves.
 */
#include "CGrdDataSrc.h"

int CGrdDataSrc::InsRw(int) { return -1; }
int CGrdDataSrc::InsCol(int) { return -1; }
int CGrdDataSrc::DelRw(int) { return -1; }
int CGrdDataSrc::DelCol(int) { return -1; }
int CGrdDataSrc::DelCell(int, int) { return -1; }
int CGrdDataSrc::Empty() { return -1; }
int CGrdDataSrc::GtCell(int, int, CGrdCell&) { return -1; }
int CGrdDataSrc::StCell(int, int, const CGrdCell&) { return -1; }
int CGrdDataSrc::FndFrst(const QString&, int&, int&, int) { return -1; }
int CGrdDataSrc::FndNxt(const QString&, int&, int&, int) { return -1; }
int CGrdDataSrc::Srt(const std::vector<int>&, int) { return -1; }
int CGrdDataSrc::SrtByCol(int, int) { return -1; }
int CGrdDataSrc::AppndRws(int, int, int& added)
{
    // added is cleared before the -1, so a caller that reads it anyway sees that no rows were
    // added.
    added = 0;
    return -1;
}
void CGrdDataSrc::OnRwChg(int, int) {}
void CGrdDataSrc::OnColChg(int, int) {}
int CGrdDataSrc::CanMv(int, int, int, int) { return 1; }
int CGrdDataSrc::EdtStrt(int, int, QWidget*&) { return 1; }
int CGrdDataSrc::EdtKey(int, int, QWidget*, unsigned&) { return 1; }
int CGrdDataSrc::EdtFnsh(int, int, QWidget*, const QString&, bool) { return 1; }
int CGrdDataSrc::EdtNxt(int, int, int&, int&) { return 1; }
// col is left as the caller passed it.
int CGrdDataSrc::GtPrvNonBlnkCol(int&, int) { return -1; }
