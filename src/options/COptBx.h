#pragma once
// The message boxes of the option dialogs go one road, so that tests can answer them: a
// function given to the sheet (and the name-entry dialog); without one a modal QMessageBox.
#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// Shows the text with the caption, icon and buttons over the owner; the button pressed.
using COptBxFn = std::function<int(QWidget* own, QMessageBox::Icon icn, const QString& cptn, const QString& txt,
                                   QMessageBox::StandardButtons btns)>;

int ShOptBx(const COptBxFn& fn, QWidget* own, QMessageBox::Icon icn, const QString& cptn, const QString& txt,
            QMessageBox::StandardButtons btns = QMessageBox::Ok);

// The folder dialogs of the option dialogs go one road too: titled ttl, opened at init; 1 with
// the chosen folder in pth (without a trailing "/"), 0 when cancelled. shwn, when given, gets
// the folder the dialog showed last, chosen or not ("" when the user never moved off init).
using COptBrwsFn = std::function<int(QWidget* own, const QString& ttl, const QString& init, QString& pth, QString* shwn)>;

int ShOptBrws(const COptBrwsFn& fn, QWidget* own, const QString& ttl, const QString& init, QString& pth,
              QString* shwn = nullptr);
