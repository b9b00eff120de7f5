#pragma once
// The view in the main window's upper pane that hosts the result grid; other windows reach
// it through the main window.
#include <QWidget>

class CTLGridView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInitW = 400;
    static constexpr int kInitH = 300;

    explicit CTLGridView(QWidget* parent = nullptr);
    ~CTLGridView() override;

    QSize sizeHint() const override { return {kInitW, kInitH}; }
};
