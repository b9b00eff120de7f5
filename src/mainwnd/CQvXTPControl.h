#pragma once
// The Grab button: a rounded button with the word "Grab" in the bold font, flat light while
// the mouse is over it, dark-to-light while pressed and otherwise light with a dark band at
// the top and a long light-to-dark band below. Colours from the bar's paint manager (CFrmPnt).
#include <QToolButton>

class CQvXTPControl : public QToolButton {
    Q_OBJECT
public:
    enum class Stt { Nrml, Hot, Prssd };
    static constexpr const char* kTxt = "Grab";

    explicit CQvXTPControl(QWidget* parent = nullptr);
    Stt GtStt() const;

protected:
    void paintEvent(QPaintEvent* ev) override;
};
