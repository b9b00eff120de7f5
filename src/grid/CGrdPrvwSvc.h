#pragma once
// The preview and the main window as the result grid and its view call them. The program's
// preview view and main window implement them; a view that is handed none (tests, a view shown
// before the program wires it) runs on the quiet classes below.
#include <QIcon>
#include <QString>

class QObject;
class QWidget;

class CGrdPrvwSvc {
public:
    virtual ~CGrdPrvwSvc() = default;
    // The window that takes the preview's messages (0xBD0, 0xBD3).
    virtual QObject* GtWnd() = 0;
    virtual void HdPopUpBar() = 0;
    // Shows a row in a view mode (0 Google, 1 Snippet, 2 Text, 3 Original).
    virtual void ShCurrRes(int row, int mode, int frc) = 0;
    virtual void RfrshHdrBarLyt() = 0;
    virtual void StCurRecIdx(int row) = 0;
    virtual void ShNxtResmInPrevw(int row) = 0;
    virtual void ShEmptRes(int knd, const QString& txt, int frc) = 0;
    // The header's Previous and Next pictures follow the row count.
    virtual void UpdPrvNxtBtns() = 0;
    // The header bar's icons follow a row's status; its kind (GtRecStsKnd).
    virtual int UpdRjctNvrShwIcns(const QString& sts) = 0;
    // 1 while the comments window is open.
    virtual int GtCmntsVisSts() = 0;
    virtual QString GtCmntsWndTxt() = 0;
    virtual void StCmntsWndTxt(const QString& cptn, const QString& txt) = 0;
    // A cell of the row changed: the preview shows the row again when it is the one shown.
    virtual void RfrshRw(int row) = 0;

    // A row status's kind for the header bar's icons: 0 none, 1 rejected (any case), 2 never
    // show.
    static int GtRecStsKnd(const QString& sts)
    {
        const QString s = sts.trimmed();
        if (s.compare(QLatin1String("Rejected - Remove from grid"), Qt::CaseInsensitive) == 0) return 1;
        if (s == QLatin1String("Never Show - Remove from grid permanently")) return 2;
        return 0;
    }
};

// A grid without a preview: no window takes its messages and nothing is shown.
class CGrdPrvwQuietSvc : public CGrdPrvwSvc {
public:
    QObject* GtWnd() override { return nullptr; }
    void HdPopUpBar() override {}
    void ShCurrRes(int, int, int) override {}
    void RfrshHdrBarLyt() override {}
    void StCurRecIdx(int) override {}
    void ShNxtResmInPrevw(int) override {}
    void ShEmptRes(int, const QString&, int) override {}
    void UpdPrvNxtBtns() override {}
    int UpdRjctNvrShwIcns(const QString& sts) override { return GtRecStsKnd(sts); }
    int GtCmntsVisSts() override { return 0; }
    QString GtCmntsWndTxt() override { return {}; }
    void StCmntsWndTxt(const QString&, const QString&) override {}
    void RfrshRw(int) override {}
};

// The main window as the grid and its view call it.
class CGrdMnWndSvc {
public:
    virtual ~CGrdMnWndSvc() = default;
    // Shows the grid pane when it is hidden.
    virtual void ShPne() = 0;
    // The owner of the grid's message boxes and pop-up menu; null: the grid's own window.
    virtual QWidget* GtWnd() = 0;
    // Runs one of the main window's commands (the grid's pop-up menu sends them here).
    virtual void OnCmd(int id) = 0;
    // Whether that command would run now: the pop-up menu greys the items it would refuse.
    virtual bool IsCmdEnbld(int id) = 0;
    // The picture of a command, and of an icon resource of the command bars.
    virtual QIcon GtCmdIcn(int id) = 0;
    virtual QIcon GtRsIcn(int res) = 0;
};

// A grid without a main window: its boxes and menu belong to the grid, commands go nowhere
// and no command has a picture.
class CGrdMnWndQuietSvc : public CGrdMnWndSvc {
public:
    void ShPne() override {}
    QWidget* GtWnd() override { return nullptr; }
    void OnCmd(int) override {}
    bool IsCmdEnbld(int) override { return true; }
    QIcon GtCmdIcn(int) override { return {}; }
    QIcon GtRsIcn(int) override { return {}; }
};
