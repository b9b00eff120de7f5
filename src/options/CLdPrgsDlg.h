#pragma once
// The small window that follows the loading of a saved result set: "Loading saved result -
// <name>", a bar, "Loading resume result(s) k of n..." and "&Abort". It lives on the
// user-interface thread (the loader hands over control once per row), stays on top of every
// window and keeps the rest of the program from the user's input until the load ends, so the
// events handled per row cannot start a second load or another dialog. Abort (the button, Esc
// or the close box) raises GlblSt::LdAbrtFlg and hides it; updates after that are ignored.
#include <QDialog>

class CLblStatic;
class QProgressBar;
class QPushButton;

class CLdPrgsDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { kIdAbrt = 2, kIdPrgs = 1125, kIdTxt = 1126 };

    explicit CLdPrgsDlg(const QString& cptn);

    // One progress message for a set of ttl rows: the first one sets the bar's range; each
    // moves the position on by one, at most to ttl. Ignored while the window is not shown.
    void UpdPrgs(int ttl);

    QString GtTxt() const;
    int GtPos() const { return m_nPos; }
    QProgressBar* GtBar() const { return m_pBar; }
    QPushButton* GtAbrtBtn() const { return m_pAbrt; }

    // Abort.
    void reject() override;

private:
    CLblStatic* m_pTxt = nullptr;
    QProgressBar* m_pBar = nullptr;
    QPushButton* m_pAbrt = nullptr;
    bool m_bRng = false;
    int m_nPos = 0;
};
