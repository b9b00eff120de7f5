#pragma once
// Message boxes whose text is shown exactly as written: file names, paths, candidates' names
// and resume text come from outside and must never be read as markup.
#include <QMessageBox>

// Shows the box modally over the owner and returns the button pressed. A question with only Yes
// and No must be answered: Escape and the close button leave it open.
QMessageBox::StandardButton PlnMsgBx(QMessageBox::Icon icn, const QString& cptn, const QString& txt,
                                     QMessageBox::StandardButtons btns = QMessageBox::Ok, QWidget* owner = nullptr);
