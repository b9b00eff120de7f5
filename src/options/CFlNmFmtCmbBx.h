#pragma once
// The file-name format box of the Document Setup page: the six forms a transferred resume's
// generated file name can take, each item's data its format number, and the example each
// gives for a file name.
#include "controls/CAcCmbBx.h"

class CFlNmFmtCmbBx : public CAcCmbBx {
    Q_OBJECT
public:
    static constexpr int kFrmtCnt = 6;

    explicit CFlNmFmtCmbBx(QWidget* parent = nullptr);
    ~CFlNmFmtCmbBx() override;

    // The six formats, in order, with their numbers as data.
    void AdFrmts();
    // Selects the first item whose data is the value; item 0 when none is.
    void SlByDta(int dta);
    // The selected item's data; 0 when nothing is selected.
    int GtSelDta() const;
    // The example of the format for the file name; out unchanged for another format.
    static void GtExmpl(int frmt, const QString& flNme, QString& out);
};
