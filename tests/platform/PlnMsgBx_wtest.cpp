// The program's message boxes: a question answered Yes or No only must be answered; Escape
// keeps its usual meaning in every other box.
#include "platform/PlnMsgBx.h"

#include "MdlBx.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Asked {
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    bool opnAftrEsc = false;
};

// Shows the box, presses Escape in it, then (when it is still open) the key of `then`.
Asked EscapeThen(QMessageBox::StandardButtons btns, Qt::Key then)
{
    Asked a;
    a.opnAftrEsc = tltest::escapeThenAnswer(
        tltest::MsgBox(QStringLiteral("Talentra Pro v5.0")),
        [&] { a.answer = PlnMsgBx(QMessageBox::Question, QStringLiteral("Talentra Pro v5.0"), QStringLiteral("Go on?"), btns); },
        [&](QMessageBox& bx) { QTest::keyClick(&bx, then); });
    return a;
}

}  // namespace

TEST(PlnMsgBx, EscapeDoesNothingInAYesNoQuestionAndAnswersTheOtherBoxes)
{
    struct Case {
        const char* name;
        QMessageBox::StandardButtons btns;
        Qt::Key then;
        bool opnAftrEsc;
        QMessageBox::StandardButton answer;
    };
    const Case cases[] = {
        {"yes or no, then N", QMessageBox::Yes | QMessageBox::No, Qt::Key_N, true, QMessageBox::No},
        {"yes or no, then Y", QMessageBox::Yes | QMessageBox::No, Qt::Key_Y, true, QMessageBox::Yes},
        {"yes, no or cancel", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Qt::Key_Y, false, QMessageBox::Cancel},
        {"ok", QMessageBox::Ok, Qt::Key_Return, false, QMessageBox::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Asked a = EscapeThen(c.btns, c.then);
        EXPECT_EQ(a.opnAftrEsc, c.opnAftrEsc);
        EXPECT_EQ(a.answer, c.answer);
    }
}
