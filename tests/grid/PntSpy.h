#pragma once
// Collects the regions a widget paints, to see what a change repaints.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

class PntSpy : public QObject {
public:
    QRegion rgn;
    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (ev->type() == QEvent::Paint) rgn += static_cast<QPaintEvent*>(ev)->region();
        return false;
    }
};
