#pragma once
// The preview as the result grid and its view call it. The preview view implements it; until
// it does, this default does nothing and no message reaches a preview window.
#include <QIcon>
#include <QString>

class QObject;
class QWidget;

class CGrdPrvwSvc {
public:
    virtual ~CGrdPrvwSvc() = default;
    // The window that takes the preview's messages (0xBD0, 0xBD3); none by default.
    virtual QObject* GtWnd() { return nullptr; }
    virtual void HdPopUpBar() {}
    // Shows a row in a view mode (0 Google, 1 Snippet, 2 Text, 3 Original).
    virtual void ShCurrRes(int /*row*/, int /*mode*/, int /*frc*/) {}
    virtual void RfrshHdrBarLyt() {}
    virtual void StCurRecIdx(int /*row*/) {}
    virtual void ShNxtResmInPrevw(int /*row*/) {}
    virtual void ShEmptRes(int /*knd*/, const QString& /*txt*/, int /*frc*/) {}
    // The header's Previous and Next pictures follow the row count.
    virtual void UpdPrvNxtBtns() {}
    // The comments window follows the shown row.
    virtual void UpdCmntsWnd(int /*row*/) {}
    // Classifies a row's status for the header bar's icons: 0 none, 1 rejected (any case),
    // 2 never show.
    virtual int UpdRjctNvrShwIcns(const QString& sts)
    {
        const QString s = sts.trimmed();
        if (s.compare(QLatin1String("Rejected - Remove from grid"), Qt::CaseInsensitive) == 0) return 1;
        if (s == QLatin1String("Never Show - Remove from grid permanently")) return 2;
        return 0;
    }
    // 1 while the comments window is open.
    virtual int GtCmntsVisSts() { return 0; }
    virtual QString GtCmntsWndTxt() { return {}; }
    virtual void StCmntsWndTxt(const QString& /*cptn*/, const QString& /*txt*/) {}
};

// The main window as the grid and its view call it; the program hands in one over the main
// window.
class CGrdMnWndSvc {
public:
    virtual ~CGrdMnWndSvc() = default;
    // Shows the grid pane when it is hidden.
    virtual void ShPne() {}
    // The owner of the grid's message boxes and pop-up menu; null: the grid's own window.
    virtual QWidget* GtWnd() { return nullptr; }
    // Runs one of the main window's commands (the grid's pop-up menu sends them here).
    virtual void OnCmd(int /*id*/) {}
    // The picture of a command, and of an icon resource of the command bars; none by default.
    virtual QIcon GtCmdIcn(int /*id*/) { return {}; }
    virtual QIcon GtRsIcn(int /*res*/) { return {}; }
};
