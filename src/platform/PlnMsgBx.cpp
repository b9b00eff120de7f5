#include "PlnMsgBx.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace {

class PlainBox : public QMessageBox {
public:
    PlainBox(Icon icn, const QString& cptn, const QString& txt, StandardButtons btns, QWidget* owner)
        : QMessageBox(icn, cptn, txt, btns, owner), m_mustAnswer(btns == (Yes | No))
    {
        setTextFormat(Qt::PlainText);
    }

protected:
    // A question answered Yes or No only: Escape and the window's close button would answer
    // No for the user, so they do nothing.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (m_mustAnswer && e->matches(QKeySequence::Cancel)) return;
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (m_mustAnswer && e->spontaneous()) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }

private:
    const bool m_mustAnswer;
};

}  // namespace

QMessageBox::StandardButton PlnMsgBx(QMessageBox::Icon icn, const QString& cptn, const QString& txt,
                                     QMessageBox::StandardButtons btns, QWidget* owner)
{
    PlainBox bx(icn, cptn, txt, btns, owner);
    return QMessageBox::StandardButton(bx.exec());
}
