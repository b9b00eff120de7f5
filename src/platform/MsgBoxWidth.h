#pragma once
// Message boxes wide enough for the window manager to show their whole caption. A box sizes
// itself to its text and leaves the title only a little more than the caption's own width;
// a window manager's title bar also holds its icon and buttons in a font of its own, and cuts a
// short box's caption ("Talent...o v5.0").
#include <QObject>

class QMessageBox;
class QWidget;

// Installed on the application object, it widens every message box as it is shown.
class MsgBoxWidth : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override;

    // The width a window's caption needs: its text in a bold title font with room for a
    // title bar's icon and buttons.
    static int captionWidth(const QWidget& box);
    // Keeps the box at least captionWidth wide.
    static void fit(QMessageBox& box);
};
