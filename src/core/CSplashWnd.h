#pragma once
// The splash window: the image of "Resdll.dll" in a captionless popup of exactly its size,
// centred on its owner (or the screen), closed by its first 750 ms timer tick.
#include "platform/DynLib.h"
#include "Resdll/Resdll.h"

#include <QBasicTimer>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTmrMs = 750;

    explicit CSplashWnd(QWidget* owner);
    ~CSplashWnd() override;

    // Loads the library and its image; false when there is none (no window is shown).
    bool Crt();
    bool HsWnd() const { return !m_pxmp.isNull(); }
    const QPixmap& GtPxmp() const { return m_pxmp; }

protected:
    void paintEvent(QPaintEvent* ev) override;
    void timerEvent(QTimerEvent* ev) override;

private:
    void FreeBmp();

    QPointer<QWidget> m_pOwnr;
    DynLib m_lib;
    GetSplashBitmapFn m_gtBmp = nullptr;
    FreeSplashBitmapFn m_freeBmp = nullptr;
    QPixmap m_pxmp;
    QBasicTimer m_tmr;
};

// The splash flag of this start (start-up sets it to 1).
void StSplshEnbld(int flg);
// Shows the splash once per run when the flag is set; a missing library or image shows
// nothing and is not tried again.
void ShSplshWnd(QWidget* owner);
