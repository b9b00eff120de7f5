#pragma once
// The preview as the result grid and its view call it. The preview view implements it; until
// it does, this default does nothing and no message reaches a preview window.
#include <QString>

class QObject;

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
    // The comments window follows the shown row.
    virtual void UpdCmntsWnd(int /*row*/) {}
    virtual void UpdRjctNvrShwIcns() {}
};

// The main window as the grid view calls it; the main window implements it.
class CGrdMnWndSvc {
public:
    virtual ~CGrdMnWndSvc() = default;
    // Shows the grid pane when it is hidden.
    virtual void ShPne() {}
};
