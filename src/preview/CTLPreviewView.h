#pragma once
// The preview pane in the main window's lower pane: a web view that shows the selected
// resume; other windows reach it through the main window.
#include <QWidget>

class QWebEngineView;

class CTLPreviewView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInitW = 400;
    static constexpr int kInitH = 400;

    explicit CTLPreviewView(QWidget* parent = nullptr);
    ~CTLPreviewView() override;

    QWebEngineView* GtBrwsr() const { return m_pBrwsr; }
    QSize sizeHint() const override { return {kInitW, kInitH}; }

private:
    QWebEngineView* m_pBrwsr = nullptr;
};
