#pragma once
// The tool window's caption-button bar (bar 0xE801, toolbar resource 143): help, hide,
// compact/full and close, left to right, 13 x 13 buttons with 10 x 11 images. A pressed button
// sends its command as WM_COMMAND to the command target. The bar's command 32921 has no
// button of its own: its image is the compact button's image in the full layout.
#include <QPointer>
#include <QToolBar>

class QToolButton;

class COptionsBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kBarId = 0xE801;
    static constexpr int kTlbrRes = 143;
    static constexpr int kHlp = 32776;
    static constexpr int kHd = 32782;
    static constexpr int kCmpct = 32778;
    static constexpr int kCls = 32779;
    static constexpr int kFllImg = 32921;
    static constexpr int kBtnW = 13;
    static constexpr int kBtnH = 13;
    static constexpr int kImgW = 10;
    static constexpr int kImgH = 11;

    COptionsBar(QObject* cmdTrgt, QWidget* parent);

    // The visible buttons, left to right.
    QList<QToolButton*> Btns() const;
    QToolButton* BtnOf(int cmdId) const;
    // The compact button shows the image of 32778 (reduced layout) or 32921 (full layout).
    void StCmpctImg(int cmdId);

private:
    QToolButton* AdBtn(int cmdId, const char* tip);

    QPointer<QObject> m_pTrgt;
};

// The tool window's menu bar (bar 0xE802, toolbar resource 367): one 44 x 13 button (command
// 32906) that drops the tool menu down at once. The menu's commands go to the target as
// WM_COMMAND; its items are brought up to date just before it shows.
class CTlMnBr : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kBarId = 0xE802;
    static constexpr int kTlbrRes = 367;
    static constexpr int kMnBtn = 32906;
    static constexpr int kBtnW = 44;
    static constexpr int kBtnH = 13;
    static constexpr int kImgW = 40;
    static constexpr int kImgH = 11;
    static constexpr const char* kTip = "Click to see the menu";

    CTlMnBr(QMenu* mnu, QObject* cmdTrgt, QWidget* parent);
    QToolButton* Btn() const { return m_pBtn; }

private:
    QToolButton* m_pBtn = nullptr;
};
