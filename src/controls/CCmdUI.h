#pragma once
// Command-state updates of menu items against a target window: the target says whether it
// handles a command and may enable, check or rename the item. A menu item carries its
// command id in the "cmdId" property.
#include <QString>

#include <span>

class QAction;
class QMenu;
class QObject;

class CCmdUI {
public:
    explicit CCmdUI(QAction* act) : m_pAct(act) {}
    int Id() const;
    void Enable(bool on);
    void SetCheck(int state);
    void SetText(const QString& text);

private:
    QAction* m_pAct;
};

// Implemented by windows that take menu commands (WM_COMMAND with the id as wParam).
class ICmdUITrgt {
public:
    virtual ~ICmdUITrgt() = default;
    // True when the target handles the command; it may change the item through `ui`.
    virtual bool OnUpdCmdUI(CCmdUI& ui) = 0;
};

// One row of a menu table: a command, a separator (id 0), the start of a pop-up whose caption
// is the text (id -1) or its end (id -2).
struct CMnItm {
    int id;
    const char* txt;
};

// The command id of a menu item, 0 for separators and items without one.
int GtCmdId(const QAction* act);
// Appends a command item.
QAction* AdCmdItm(QMenu* menu, const QString& text, int id);
// Appends a menu table's items, pop-ups one level deep.
void AdMnItms(QMenu* menu, std::span<const CMnItm> items);
// Every item of the menu and its submenus, last to first: commands nobody handles disabled.
void UpdItmsCmdUI(QMenu* menu, QObject* target);
// Every item, first to last: commands nobody handles left enabled.
void UpdMnuCmdUI(QObject* target, QMenu* menu);
