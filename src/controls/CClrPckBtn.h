#pragma once
// The colour-picker button of the keyword pages and its popup: a swatch of the current colour
// beside a drop-down arrow; a click opens a popup of 20 palette cells and a button for more
// colours. The palette is shared by every picker of the program and ranks its entries by
// use, so that a colour from the colour dialog replaces the one used least recently.
// Colours are COLORREF values (0x00BBGGRR).
#include <QAbstractButton>
#include <QDialog>
#include <QPushButton>

#include <array>
#include <cstdint>

struct ClrPckPltt {
    static constexpr int kCnt = 20;
    std::array<quint32, kCnt> clrs;
    std::array<std::uint8_t, kCnt> rnks;  // 1 most recently used .. 20 least

    ClrPckPltt();
    // Entry k becomes the most recently used; the entries used more recently move down one.
    void Chs(int k);
    // The entry for a colour from the colour dialog: its first place in the palette, else the
    // least recently used entry, which takes the colour. The entry is then chosen.
    int AdClr(quint32 clr);
    // Back to the colours and ranks the program starts with.
    void Rst();
};

// The palette of the running program (main thread only).
ClrPckPltt& GtClrPckPltt();

class CClrPckBtn;

// One palette cell of the popup: a plain fill of its entry's colour.
class CClrCll : public QAbstractButton {
    Q_OBJECT
public:
    CClrCll(int idx, QWidget* parent);
    int Idx() const { return m_nIdx; }
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_nIdx;
};

class CClrPckDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr quint32 kInitMrClr = 0x00FFFF;

    explicit CClrPckDlg(CClrPckBtn* btn);
    ~CClrPckDlg() override;

    int ChsnIdx() const { return m_nChsn; }
    CClrCll* Cll(int idx) const;
    QPushButton* MrBtn() const { return m_pMr; }

    void OnClrCll(int cmd);
    void OnMrClrs();

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void done(int r) override;

private:
    void OnInitDlg();

    CClrPckBtn* m_pBtn;
    int m_nChsn = -1;
    QPushButton* m_pMr = nullptr;
    QWidget* m_pPrsd = nullptr;  // the child a press went to
    bool m_bInitDn = false;
};

class CClrPckBtn : public QPushButton {
    Q_OBJECT
public:
    explicit CClrPckBtn(QWidget* parent = nullptr);
    ~CClrPckBtn() override;

    // Read and set by the pages; repaint after setting.
    quint32 m_clrCur = 0xFFFFFF;

    // Runs the popup; on a choice the button takes that palette colour.
    void OnClck();
    QSize sizeHint() const override { return {60, 22}; }

protected:
    void paintEvent(QPaintEvent* e) override;
};
