/*
 * Builds the tool window's two hand-placed bars: the caption-button bar, whose buttons send their
 * command id as WM_COMMAND to the command target, and the menu bar, whose single button drops down
 * a menu and forwards the chosen item's command to the same kind of target. Both bars are stripped
 * by one helper and their buttons made by one factory, which tags each button with a "cmdId"
 * property. Lookups by command walk the visible buttons and read that property. The target is held
 * through a QPointer, so a press after the target is gone sends nothing.
 */
#include "COptionsBar.h"

#include "TlRes.h"
#include "controls/CCmdUI.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"

#include <QLayout>
#include <QMenu>
#include <QToolButton>

namespace {

// A bar placed by hand inside the tool window: no handle, no floating, no margins.
void bareBar(QToolBar* bar, int id)
{
    bar->setProperty("barId", id);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContentsMargins(0, 0, 0, 0);
    // The toolbar's layout adds its own margins and spacing; zeroing them packs the fixed-size
    // buttons edge to edge.
    if (QLayout* l = bar->layout()) {
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
    }
}

// A button of a bar: its command, its picture from the bar's toolbar resource, its tip.
QToolButton* barBtn(QToolBar* bar, int res, int cmdId, QSize btn, QSize img, const char* tip)
{
    auto* b = new QToolButton(bar);
    // The object name carries the command, e.g. "Btn32776" for help.
    b->setObjectName(QStringLiteral("Btn%1").arg(cmdId));
    b->setProperty("cmdId", cmdId);
    b->setIcon(TlbrImg(res, cmdId));
    b->setIconSize(img);
    b->setToolTip(QString::fromLatin1(tip));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    // A fixed size keeps the style from growing the button around its icon.
    b->setFixedSize(btn);
    return b;
}

}  // namespace

COptionsBar::COptionsBar(QObject* cmdTrgt, QWidget* parent) : QToolBar(parent), m_pTrgt(cmdTrgt)
{
    setObjectName(QStringLiteral("OptnsBr"));
    bareBar(this, kBarId);
    setIconSize(QSize(kImgW, kImgH));
    // The resource's first command (32775) has no button here: the bar starts with help.
    AdBtn(kHlp, "Click to see Help");
    AdBtn(kHd, "Hide Talentra Toolbar");
    AdBtn(kCmpct, "Maximize");
    AdBtn(kCls, "Close Talentra Pro");
}

QToolButton* COptionsBar::AdBtn(int cmdId, const char* tip)
{
    QToolButton* btn = barBtn(this, kTlbrRes, cmdId, QSize(kBtnW, kBtnH), QSize(kImgW, kImgH), tip);
    // cmdId is captured by value, so each button sends its own command; the target is checked at
    // press time, not when the button is made.
    connect(btn, &QToolButton::clicked, this, [this, cmdId] {
        if (m_pTrgt) SendMsg(m_pTrgt, MsgIds::WM_COMMAND, WPARAM(cmdId));
    });
    addWidget(btn);
    return btn;
}

QList<QToolButton*> COptionsBar::Btns() const
{
    QList<QToolButton*> out;
    // actions() lists the actions that addWidget created, in the order added, so the result runs
    // left to right; hidden buttons are left out.
    for (QAction* a : actions()) {
        if (!a->isVisible()) continue;
        if (auto* b = qobject_cast<QToolButton*>(widgetForAction(a))) out << b;
    }
    return out;
}

QToolButton* COptionsBar::BtnOf(int cmdId) const
{
    // Null for a hidden button or a command with no button, such as kFllImg.
    for (QToolButton* b : Btns())
        if (b->property("cmdId").toInt() == cmdId) return b;
    return nullptr;
}

void COptionsBar::StCmpctImg(int cmdId)
{
    // Only the picture changes: the button keeps cmdId kCmpct, so a press sends kCmpct whichever
    // image it shows.
    if (QToolButton* b = BtnOf(kCmpct)) b->setIcon(TlbrImg(kTlbrRes, cmdId));
}

CTlMnBr::CTlMnBr(QMenu* mnu, QObject* cmdTrgt, QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("MnBr"));
    bareBar(this, kBarId);
    setIconSize(QSize(kImgW, kImgH));
    m_pBtn = barBtn(this, kTlbrRes, kMnBtn, QSize(kBtnW, kBtnH), QSize(kImgW, kImgH), kTip);
    m_pBtn->setObjectName(QStringLiteral("MnBtn"));
    m_pBtn->setPopupMode(QToolButton::InstantPopup);
    // The drop-down mark is in the image.
    m_pBtn->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    m_pBtn->setMenu(mnu);
    addWidget(m_pBtn);
    // Without a menu the button is still added, but no refresh or command handling is connected.
    if (!mnu) return;
    // The lambdas live as long as the menu connections; a target deleted before them turns this
    // pointer null and stops the commands.
    QPointer<QObject> trgt(cmdTrgt);
    connect(mnu, &QMenu::aboutToShow, this, [mnu, trgt] { UpdItmsCmdUI(mnu, trgt); });
    connect(mnu, &QMenu::triggered, this, [trgt](QAction* a) {
        // An action whose id reads 0 sends nothing.
        const int id = GtCmdId(a);
        if (id != 0 && trgt) SendMsg(trgt, MsgIds::WM_COMMAND, WPARAM(id));
    });
}
