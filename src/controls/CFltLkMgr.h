#pragma once
// The flat look: the standard controls of the program's dialogs are drawn with a thin frame
// while the mouse is elsewhere and with the ordinary sunken or raised 3-D frame while the
// cursor is over them (hot) or, for most kinds, while they have the keyboard focus. One
// application-wide proxy style draws it; no dialog knows about it. The application object
// installs it at start-up (mode 1) and removes it at shut-down.
#include <QPointer>
#include <QProxyStyle>

class QPainter;

// The kinds of control the flat look redraws.
enum class FltLkKnd { None, Ctl, Btn, Chk, Rad, Cmb, Edt, Spn, Scrl, OwnScrl, Trk, Hdr };

class CFltLkStl : public QProxyStyle {
    Q_OBJECT
public:
    // Mode 1 restyles the controls of dialogs (QDialog or a form carrying a "dlgId"); any
    // other mode every child control but standalone scroll bars.
    CFltLkStl(QStyle* base, int mode);

    int Mode() const { return m_nMode; }
    void StMode(int mode) { m_nMode = mode; }

    static FltLkKnd KndOf(const QWidget* w);
    // True when the control is drawn flat by this style.
    bool IsRstyld(const QWidget* w) const;
    // Hot: under the cursor or, for the kinds that count it, focused.
    static bool IsHot(const QWidget* w, FltLkKnd knd);

    int pixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const override;
    void polish(QWidget* w) override;
    void unpolish(QWidget* w) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    bool eventFilter(QObject* o, QEvent* e) override;

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override;
    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const override;

private:
    int m_nMode;
};

// Installs and removes the flat look for the user-interface thread.
class CFltLkMgr {
public:
    CFltLkMgr() = default;
    ~CFltLkMgr();
    CFltLkMgr(const CFltLkMgr&) = delete;
    CFltLkMgr& operator=(const CFltLkMgr&) = delete;

    // Thread -1 is the calling thread. Only the user-interface thread has widgets, so a call
    // for any other thread does nothing. Stores the mode; installs the style once.
    void InstHk(int thrdId, int mode);
    void RmvHk(int thrdId);
    bool IsInstld() const { return !m_pStl.isNull(); }
    CFltLkStl* Stl() const { return m_pStl.data(); }

private:
    QPointer<CFltLkStl> m_pStl;
    QString m_sBsStlNme;
};
