#pragma once
// The program's general label: captions, coloured headings, gradient bars, blinking texts,
// web and mail links and clickable texts that report to their dialog. Every setter returns
// the label so that calls chain. Colours are COLORREF values (0x00BBGGRR).
//
// Text layout follows the alignment: centred or right-aligned texts and left-aligned texts
// with word wrap break at words, a left-aligned text without word wrap does not; vertical
// centring (the centred-image form) draws one centred line, or centred lines from the top
// when the text holds "\r\n".
#include <QBasicTimer>
#include <QFont>
#include <QLabel>
#include <QString>

#include <optional>

class CLblStatic : public QLabel {
    Q_OBJECT
public:
    static constexpr int kBlnkMs = 500;
    enum LnkMd { kLnkNone = 0, kLnkOpn = 1, kLnkMl = 2 };
    enum BlnkMd { kBlnkNone = 0, kBlnkTxt = 1, kBlnkBk = 2 };

    explicit CLblStatic(QWidget* parent = nullptr);
    ~CLblStatic() override;

    virtual CLblStatic& StBkClr(quint32 clr, quint32 clr2 = 0, bool grdnt = false);
    virtual CLblStatic& StTxtClr(quint32 clr);
    virtual CLblStatic& StTxt(const QString& text);
    virtual CLblStatic& StFntBld(bool on);
    virtual CLblStatic& StFntNm(const QString& face, int chrSt = 0);
    virtual CLblStatic& StFntUndrln(bool on);
    virtual CLblStatic& StFntItlc(bool on);
    virtual CLblStatic& StFntSz(int points);
    virtual CLblStatic& StSnkn(bool on);
    virtual CLblStatic& StBrdr(bool on);
    virtual CLblStatic& StTrnsprnt(int value);
    virtual CLblStatic& StBlnkTxt(bool on);
    virtual CLblStatic& StBlnkBk(bool on);
    virtual CLblStatic& StLnk(bool on, bool ntfy);
    virtual CLblStatic& StLnkCrsr(const QCursor& crsr);
    virtual CLblStatic& StTxtShdw(bool on, int dir);
    virtual CLblStatic& StFntAngl(int degrees, bool rotated);
    virtual CLblStatic& StShdwClr(quint32 clr);
    virtual CLblStatic& StLgFnt(const QFont& font);
    virtual CLblStatic& StMlLnk(bool on, bool ntfy);
    virtual CLblStatic& StLnkTrgt(const QString& target);
    virtual CLblStatic& StHvr(bool on);
    virtual CLblStatic& StHvrClr(quint32 clr);

    void Rfrsh();

    // The gradient in at most `bands` bands from the start to the end colour.
    static void DrwGrdnt(QPainter& p, const QRect& r, quint32 from, quint32 to, int bands);

    // State, for the windows' tests.
    int BlnkPhs() const { return m_nBlnkPhs; }
    int BlnkMode() const { return m_nBlnkMd; }
    bool IsHvrd() const { return m_bHvr; }
    quint32 TxtClr() const { return m_clrTxt; }
    // The colour the text is drawn in now.
    quint32 CurTxtClr() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void RcrtFnt();
    void StLnkMd(int md, bool on, bool ntfy);

    quint32 m_clrTxt;
    quint32 m_clrTxt2 = 0xFFFFFF;
    std::optional<quint32> m_clrBrsh;  // the custom background brush
    quint32 m_clrGrd1 = 0;
    quint32 m_clrGrd2 = 0;
    bool m_bGrdnt = false;
    quint32 m_clrHvr = 0xFF0000;
    QFont m_fnt;
    int m_nBlnkPhs = 0;
    int m_nBlnkMd = kBlnkNone;
    QBasicTimer m_tmrBlnk;
    int m_nLnkMd = kLnkNone;
    bool m_bNtfy = false;
    int m_nDrct = 0;
    bool m_bShdw = false;
    int m_nShdwDir = 0;
    bool m_bRttd = false;
    int m_nAngl = 0;
    bool m_bHvr = false;
    bool m_bHvrTrck = false;
    QString m_sLnkTrgt;
};

// A small coloured label: text colour, bold, a button-face background; a click opens its own
// text as a document or address.
class CClrStatic : public QLabel {
    Q_OBJECT
public:
    explicit CClrStatic(QWidget* parent = nullptr);

    CClrStatic& StTxt(const QString& text);
    CClrStatic& StTxtClr(quint32 clr);
    CClrStatic& StBld(bool on);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    void Apply();
    quint32 m_clrTxt;
};

// Opens a text as a document or address; false when nothing could open it.
bool OpnTxtAsUrl(const QString& text);
