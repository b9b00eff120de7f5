#pragma once
// The arrow between the grab bar's source and destination boxes: a grey-to-light gradient
// inside an eight-point arrow, outlined in the dark frame colour (CFrmPnt).
#include <QPolygon>
#include <QWidget>

class CArrwStc : public QWidget {
    Q_OBJECT
public:
    explicit CArrwStc(QWidget* parent = nullptr);
    // The arrow's outline in client coordinates.
    static QPolygon Otln();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* ev) override;
};
