#pragma once
// A picture control: a bitmap of the program's resources (":/bmp/<id>") drawn at (0, 2) with
// magenta 0xFF00FF transparent, switching to a second, highlighted bitmap while highlighted,
// with its own cursor when one is set. The tool window's logos and the preview bars' picture
// buttons are made of it.
#include <QCursor>
#include <QPixmap>
#include <QWidget>

class CBmpStc : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kTrnsprnt = 0xFF00FF;

    explicit CBmpStc(QWidget* parent = nullptr);

    // The normal bitmap, replacing the one loaded before; false (and none) when the program
    // has no bitmap of that id.
    bool LdBmp(int id);
    bool LdHvrBmp(int id);
    // Stores the state; a change repaints at once, the same state again does nothing.
    void StHghlght(int state);
    int GtHghlght() const { return m_nHghlght; }
    // The cursor shown over the control; until one is set the parent's shows.
    void StCrsr(const QCursor& crsr);

    // The bitmap a paint draws now: none when nothing is loaded.
    const QPixmap& CurBmp() const;
    // A resource bitmap with its magenta made transparent; null when there is none.
    static QPixmap RsBmp(int id);
    // The picture at a resource path, magenta made transparent.
    static QPixmap LdTrnsprnt(const QString& path);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* ev) override;

private:
    QPixmap m_bmp;
    QPixmap m_hvrBmp;
    int m_nHghlght = 0;
};
