#pragma once
// Message boxes whose text is shown exactly as written: file names, paths, candidates' names
// and resume text come from outside and must never be read as markup.
#include <QMessageBox>

// Shows the box modally over the owner and returns the button pressed.
QMessageBox::StandardButton PlnMsgBx(QMessageBox::Icon icn, const QString& cptn, const QString& txt,
                                     QMessageBox::StandardButtons btns = QMessageBox::Ok, QWidget* owner = nullptr);
