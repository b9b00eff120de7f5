#pragma once
// The rich text box of the keyword pages and the preview: words are found one after another
// or all at once (not case-sensitive, not whole-word), each found word getting a back colour
// and the protected mark while its text keeps its colour; a right-click shows a small
// "Copy" / "Select All" menu. Colours are COLORREF values (0x00BBGGRR).
#include "CCmdUI.h"

#include <QTextCharFormat>
#include <QTextEdit>

#include <memory>

class CIcnMnu;

class CRchEdt : public QTextEdit, public ICmdUITrgt {
    Q_OBJECT
public:
    // Character-format mask bits, as the pages pass them.
    static constexpr quint32 kCfmBld = 0x00000001;
    static constexpr quint32 kCfmItlc = 0x00000002;
    static constexpr quint32 kCfmUndrln = 0x00000004;
    static constexpr quint32 kCfmPrtctd = 0x00000010;
    static constexpr quint32 kCfmBkClr = 0x04000000;
    static constexpr quint32 kCfmFce = 0x20000000;
    static constexpr quint32 kCfmClr = 0x40000000;
    static constexpr quint32 kCfmSz = 0x80000000;
    // The character property that marks protected text.
    static constexpr int kPrtctdPrp = QTextFormat::UserProperty + 0x10;

    explicit CRchEdt(QWidget* parent = nullptr);
    ~CRchEdt() override;

    void StFndPos(int pos) { m_nFndPos = pos; }
    int FndPos() const { return m_nFndPos; }
    int LstLn() const { return m_nLstLn; }
    // Finds and highlights the next occurrence from the find position, wrapping to the top
    // once: 1 when found, 0 when not.
    int FndNxt(const QString& text, quint32 clr);
    // Highlights every occurrence from the top; their number. The last stays selected.
    int HltAllOcc(const QString& text, quint32 clr);

    // The selection's character format, holding only the properties the mask names (the back
    // colour only in the second form).
    QTextCharFormat GtSelChrFmt(quint32 mask) const;
    QTextCharFormat GtSelChrFmt2(quint32 mask) const;
    void StSelBkClr(quint32 clr);
    void StSelPrtctd(quint32 clr);
    static bool IsPrtctd(const QTextCharFormat& f) { return f.boolProperty(kPrtctdPrp); }

    // The context menu at the cursor; the chosen command comes back as WM_COMMAND.
    void ShCtxMnu();
    void OnCtxCmd(int cmd);
    // The context menu of the last ShCtxMnu, while it lives.
    CIcnMnu* CtxMnu() const { return m_pMnu.get(); }
    bool OnUpdCmdUI(CCmdUI& ui) override;

    // The display line of a character position.
    int LnFrmChr(int pos) const;

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    // The range of the next occurrence from `from`, or an empty cursor.
    QTextCursor Fnd(const QString& text, int from) const;
    void Hlt(const QTextCursor& c, quint32 clr);
    QTextCharFormat SelFmt() const;

    int m_nLstLn = 0;
    int m_nFndPos = 0;
    std::unique_ptr<CIcnMnu> m_pMnu;
};
