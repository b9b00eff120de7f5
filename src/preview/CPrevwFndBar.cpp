/*
 * Builds the find bar's label, text box, two buttons and result label, lays them out at fixed
 * pixel places and paints a gradient behind them. Find Next and Highlight trim the box's text,
 * warn through m_BxFn when it is empty, and otherwise hand it to the view, whose callback later
 * reports the outcome. An event filter on the bar and on each child reports clicks and Tab presses
 * to the view and swallows Escape.
 */
#include "CPrevwFndBar.h"

#include "CTLPreviewView.h"
#include "controls/CFrmPnt.h"
#include "controls/CLblStatic.h"
#include "res/CtrlIds.h"
#include "res/DlgIds.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {
// Pixel places of the dialog's controls (380 x 15 dialog units).
constexpr int kLblX = 6, kLblW = 30;
// At any width: label 6 to 36, box 40 to 220, Find Next 226 to 316, Highlight 322 to 412, result
// 418 to 598.
constexpr int kEdtX = 40, kEdtW = 180;
constexpr int kBtnW = 90, kGap = 6;
constexpr int kRsltW = 180;
}  // namespace

CPrevwFndBar::CPrevwFndBar(CTLPreviewView& vw) : QWidget(&vw), m_vw(vw)
{
    setObjectName(QStringLiteral("PrevwFndBar"));
    setProperty("dlgId", DlgIds::IDD_PRVWFNDBAR);
    m_pLbl = new CLblStatic(this);
    m_pLbl->setText(QStringLiteral("Find:"));
    m_pLbl->setProperty("ctrlId", CtrlIds::IDC_FND_LBL);
    m_pLbl->StTrnsprnt(1);
    m_pEdt = new QLineEdit(this);
    m_pEdt->setProperty("ctrlId", CtrlIds::IDC_FND_EDT);
    m_pNxt = new QPushButton(QStringLiteral("Find Next"), this);
    m_pNxt->setProperty("ctrlId", CtrlIds::IDC_FND_NXT);
    m_pNxt->setDefault(true);
    m_pHgh = new QPushButton(QStringLiteral("Highlight"), this);
    m_pHgh->setProperty("ctrlId", CtrlIds::IDC_FND_HGHLGHT);
    m_pRslt = new CLblStatic(this);
    m_pRslt->setProperty("ctrlId", CtrlIds::IDC_FND_RSLT);
    m_pRslt->StTrnsprnt(1);
    m_pRslt->StFntNm(QStringLiteral("Tahoma"));
    // The result label stays hidden until a Highlight finds matches.
    m_pRslt->hide();
    connect(m_pNxt, &QPushButton::clicked, this, &CPrevwFndBar::OnFndNxt);
    connect(m_pHgh, &QPushButton::clicked, this, &CPrevwFndBar::OnHghlght);
    // Return in the box is Find Next, the bar's default button.
    connect(m_pEdt, &QLineEdit::returnPressed, this, &CPrevwFndBar::OnFndNxt);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_pLbl), static_cast<QWidget*>(m_pEdt),
                       static_cast<QWidget*>(m_pNxt), static_cast<QWidget*>(m_pHgh), static_cast<QWidget*>(m_pRslt)})
        w->installEventFilter(this);
    // Default warning box, parented to the top-level window; StBxFn replaces it.
    m_BxFn = [this](const QString& txt) {
        QMessageBox::warning(window(), QString::fromLatin1(kCptn), txt);
    };
}

void CPrevwFndBar::Bx(const QString& txt)
{
    if (m_BxFn) m_BxFn(txt);
}

void CPrevwFndBar::OnFndNxt()
{
    const QString txt = m_pEdt->text().trimmed();
    m_pRslt->hide();
    if (txt.isEmpty()) {
        Bx(QString::fromLatin1(kNoTxtMsg));
        m_pEdt->setFocus();
        return;
    }
    // The view answers through the callback, possibly after this call returns; the QPointer turns
    // a late answer into nothing once the bar is gone.
    const QPointer<CPrevwFndBar> me(this);
    m_vw.FndNxtInPrevw(txt, [me](int r) {
        if (!me) return;
        // Zero or less means no match, kFndWrpd means the search came round the end of the
        // document, and any other positive value is a found match with no message.
        if (r <= 0)
            me->Bx(QString::fromLatin1(kNoMtchMsg));
        else if (r == CTLPreviewView::kFndWrpd)
            me->Bx(QString::fromLatin1(kEndMsg));
    });
}

void CPrevwFndBar::OnHghlght()
{
    const QString txt = m_pEdt->text().trimmed();
    if (txt.isEmpty()) {
        Bx(QString::fromLatin1(kNoHghTxtMsg));
        m_pEdt->setFocus();
        return;
    }
    const QPointer<CPrevwFndBar> me(this);
    m_vw.HghlghtInPrevw(txt, [me](int n) {
        if (!me) return;
        if (n <= 0) {
            me->m_pRslt->hide();
            me->Bx(QString::fromLatin1(kNoMtchMsg));
        } else {
            // Example: n 4 gives "4 occurence(s) found.".
            me->m_pRslt->setText(QString::fromLatin1(kRsltFmt).arg(n));
            me->m_pRslt->show();
        }
        me->m_pLbl->StTrnsprnt(1);
        me->update();
    });
}

void CPrevwFndBar::ClrFndRslt()
{
    // With updates off the label is not painted mid-change; the bar's update afterwards repaints
    // it with the bar.
    m_pRslt->setUpdatesEnabled(false);
    m_pRslt->setText(QString());
    m_pRslt->setUpdatesEnabled(true);
    m_pLbl->StTrnsprnt(1);
    update();
}

void CPrevwFndBar::EnblFndCtrls(int on)
{
    for (QWidget* w : {static_cast<QWidget*>(m_pEdt), static_cast<QWidget*>(m_pNxt), static_cast<QWidget*>(m_pHgh)})
        w->setEnabled(on != 0);
}

void CPrevwFndBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const CFrmPnt& fp = CFrmPnt::Of(this);
    CFrmPnt::FllGrdnt(p, rect(), fp.GtLghtClr(), fp.GtDrkClr());
}

void CPrevwFndBar::resizeEvent(QResizeEvent*)
{
    // Each control takes the bar's height less 2 pixels above and below; at kHght 26 that is 22.
    const int h = height() - 4;
    int x = kLblX;
    m_pLbl->setGeometry(x, 2, kLblW, h);
    x = kEdtX;
    m_pEdt->setGeometry(x, 2, kEdtW, h);
    x += kEdtW + kGap;
    m_pNxt->setGeometry(x, 2, kBtnW, h);
    x += kBtnW + kGap;
    m_pHgh->setGeometry(x, 2, kBtnW, h);
    x += kBtnW + kGap;
    m_pRslt->setGeometry(x, 2, kRsltW, h);
}

bool CPrevwFndBar::eventFilter(QObject* obj, QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::MouseButtonPress: {
        // A click in the bar tells the grid it lost the focus and closes the pop-up bar; the
        // page takes the focus unless the click gives it to the box or a button (Qt has given
        // it before the click arrives here).
        const auto* w = qobject_cast<QWidget*>(obj);
        // True when the object is not a widget or cannot take the focus by click, such as the bar
        // or a label, so the view lets the page take the focus; the box and buttons have already
        // received it from Qt.
        m_vw.OnBarClk(!w || !(w->focusPolicy() & Qt::ClickFocus));
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(ev);
        if (k->key() == Qt::Key_Escape) {
            // Escape never closes the bar.
            m_pEdt->setFocus();
            return true;
        }
        // Tab and Shift+Tab are reported like a click that leaves the focus to the page, then go
        // on to normal focus handling.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) m_vw.OnBarClk(true);
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(obj, ev);
}
