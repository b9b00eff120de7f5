#pragma once
// The options sheet with its pages, run modally by the business logic. The options dialogs
// implement it and hand it over at start-up.
#include <QString>

class CBusLgc;
class QWidget;

class COptSht {
public:
    virtual ~COptSht() = default;
    // Builds the sheet in the mode with the caption, adds the extra page when there is one
    // and runs it modally for the parent; its pages reach the business logic that runs it.
    // 1 OK, 0 cancelled, -1 the sheet could not be made.
    virtual int RunSht(CBusLgc& bus, int md, const QString& cptn, QWidget* prnt, QWidget* xtrPg) = 0;
};
