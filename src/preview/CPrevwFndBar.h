#pragma once
// The find bar along the bottom of the preview (dialog 179): a text box, Find Next and
// Highlight, and a result text. The search itself is the preview view's.
#include <QWidget>

#include <functional>

class CLblStatic;
class CTLPreviewView;
class QLineEdit;
class QPushButton;

class CPrevwFndBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHght = 26;
    static constexpr const char* kCptn = "Talentra Pro v5.0";
    static constexpr const char* kNoTxtMsg = "Please enter keyword to search.";
    static constexpr const char* kNoHghTxtMsg = "Enter keywords to highlight.";
    static constexpr const char* kNoMtchMsg = "No matching keywords found.";
    static constexpr const char* kEndMsg = "Finished searching the document";
    static constexpr const char* kRsltFmt = "%1 occurence(s) found.";

    explicit CPrevwFndBar(CTLPreviewView& vw);

    // Find Next (1009) and Highlight (1013); the answer comes when the page has searched.
    void OnFndNxt();
    void OnHghlght();
    void ClrFndRslt();
    void EnblFndCtrls(int on);

    QLineEdit* GtEdt() const { return m_pEdt; }
    CLblStatic* GtRslt() const { return m_pRslt; }
    // The warning boxes (the main window owns them); tests read them instead.
    void StBxFn(std::function<void(const QString&)> fn) { m_BxFn = std::move(fn); }

protected:
    void paintEvent(QPaintEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void Bx(const QString& txt);

    CTLPreviewView& m_vw;
    CLblStatic* m_pLbl = nullptr;
    QLineEdit* m_pEdt = nullptr;
    QPushButton* m_pNxt = nullptr;
    QPushButton* m_pHgh = nullptr;
    CLblStatic* m_pRslt = nullptr;
    std::function<void(const QString&)> m_BxFn;
};
