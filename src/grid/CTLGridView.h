#pragma once
// The view in the main window's upper pane that hosts the result grid; the application
// object keeps it as its grid view while it exists.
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
