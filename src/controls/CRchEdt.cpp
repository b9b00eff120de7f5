/*
 * Extends QTextEdit with word highlighting and a small context menu. Fnd searches the document
 * without case from a character position. Hlt selects the hit and merges a background colour and
 * the protected property into it. FndNxt keeps a find position between calls and records the
 * display line of each hit, while HltAllOcc walks from the top. A right-click builds a CIcnMnu;
 * the chosen command returns through event() as WM_COMMAND and is matched to Copy or Select All by
 * the item's text.
 */
#include "CRchEdt.h"

#include "CIcnMnu.h"
#include "platform/ColorRef.h"
#include "platform/WinMsg.h"
#include "res/CmdIds.h"
#include "res/MsgIds.h"

#include <QAbstractTextDocumentLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

CRchEdt::CRchEdt(QWidget* parent) : QTextEdit(parent)
{
    // The box's own menu replaces the default one.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

CRchEdt::~CRchEdt() = default;

QTextCursor CRchEdt::Fnd(const QString& text, int from) const
{
    // An empty search text finds nothing, which also ends the loops in HltAllOcc and FndNxt at
    // once.
    if (text.isEmpty()) return {};
    const QTextCursor c = document()->find(text, from);
    return c.isNull() || !c.hasSelection() ? QTextCursor() : c;
}

void CRchEdt::Hlt(const QTextCursor& c, quint32 clr)
{
    // The hit must become the widget's selection, because StSelBkClr and StSelPrtctd both work on
    // textCursor().
    setTextCursor(c);
    StSelBkClr(clr);
    StSelPrtctd(clr);
}

void CRchEdt::StSelBkClr(quint32 clr)
{
    // Only the back colour changes: each run keeps its own text colour.
    QTextCharFormat f;
    f.setBackground(ColorRef::toQColor(clr));
    textCursor().mergeCharFormat(f);
}

void CRchEdt::StSelPrtctd(quint32 clr)
{
    // The back colour is merged as well, so marking text protected also colours it.
    QTextCharFormat f;
    f.setBackground(ColorRef::toQColor(clr));
    f.setProperty(kPrtctdPrp, true);
    textCursor().mergeCharFormat(f);
}

int CRchEdt::HltAllOcc(const QString& text, quint32 clr)
{
    int n = 0;
    int from = 0;
    // Each search restarts at the end of the previous hit, so overlapping hits are not counted:
    // "aa" in "aaaa" gives 2.
    for (QTextCursor c = Fnd(text, from); !c.isNull(); c = Fnd(text, from)) {
        Hlt(c, clr);
        from = c.selectionEnd();
        ++n;
    }
    return n;
}

// Example: with hits at 5 and 20 and the find position at 21, the first search fails. The position
// then resets to 0, the hit at 5 is taken, and the position moves to its end. When nothing is
// found anywhere, the position returns to 0 and m_nLstLn keeps its old value.
int CRchEdt::FndNxt(const QString& text, quint32 clr)
{
    QTextCursor c = Fnd(text, m_nFndPos);
    if (c.isNull() && m_nFndPos > 0) {
        m_nFndPos = 0;
        c = Fnd(text, 0);
    }
    if (c.isNull()) {
        m_nFndPos = 0;
        return 0;
    }
    Hlt(c, clr);
    m_nFndPos = c.selectionEnd();
    ensureCursorVisible();
    m_nLstLn = LnFrmChr(m_nFndPos);
    return 1;
}

// Counts display lines, not paragraphs. Each earlier block adds its wrapped line count (at least
// 1), and then the line within the target block is added. A position past the end falls into the
// last block.
int CRchEdt::LnFrmChr(int pos) const
{
    const QTextDocument* d = document();
    // Lines exist only once the document is laid out.
    d->documentLayout()->documentSize();
    int ln = 0;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        const int cnt = l ? std::max(1, l->lineCount()) : 1;
        if (pos < b.position() + b.length() || !b.next().isValid()) {
            const QTextLine tl = l ? l->lineForTextPosition(pos - b.position()) : QTextLine();
            return ln + (tl.isValid() ? tl.lineNumber() : 0);
        }
        ln += cnt;
    }
    return ln;
}

QTextCharFormat CRchEdt::SelFmt() const
{
    const QTextCursor sel = textCursor();
    // A separate cursor reads the format so the widget's selection stays put. charFormat() reports
    // the character before the cursor, which is why the step below is needed.
    QTextCursor c(document());
    c.setPosition(sel.selectionStart());
    // The format of the selection's first character.
    if (sel.hasSelection()) c.movePosition(QTextCursor::NextCharacter);
    return c.charFormat();
}

QTextCharFormat CRchEdt::GtSelChrFmt(quint32 mask) const
{
    // Unset properties fall back to the widget: the face and size come from font() and the colour
    // from the palette's text brush, so each requested field carries a value.
    const QTextCharFormat s = SelFmt();
    QTextCharFormat f;
    if (mask & kCfmBld) f.setFontWeight(s.fontWeight());
    if (mask & kCfmItlc) f.setFontItalic(s.fontItalic());
    if (mask & kCfmUndrln) f.setFontUnderline(s.fontUnderline());
    if (mask & kCfmPrtctd) f.setProperty(kPrtctdPrp, s.boolProperty(kPrtctdPrp));
    if (mask & kCfmFce) f.setFontFamilies(s.hasProperty(QTextFormat::FontFamilies) ? s.fontFamilies().toStringList() : QStringList{font().family()});
    if (mask & kCfmSz) f.setFontPointSize(s.fontPointSize() > 0 ? s.fontPointSize() : font().pointSizeF());
    if (mask & kCfmClr) f.setForeground(s.hasProperty(QTextFormat::ForegroundBrush) ? s.foreground() : palette().text());
    return f;
}

QTextCharFormat CRchEdt::GtSelChrFmt2(quint32 mask) const
{
    QTextCharFormat f = GtSelChrFmt(mask);
    const QTextCharFormat s = SelFmt();
    // The background is copied only when the character has one; otherwise the result has no
    // background property at all.
    if ((mask & kCfmBkClr) && s.hasProperty(QTextFormat::BackgroundBrush)) f.setBackground(s.background());
    return f;
}

void CRchEdt::ShCtxMnu()
{
    const QPoint pos = QCursor::pos();
    // Each call replaces the menu kept in m_pMnu, which OnCtxCmd needs in order to map a command
    // id back to its item's text.
    m_pMnu = std::make_unique<CIcnMnu>();
    QMenu* m = m_pMnu->Mnu();
    AdCmdItm(m, QStringLiteral("Copy"), CmdIds::ID_RCH_COPY);
    m->addSeparator();
    AdCmdItm(m, QStringLiteral("Select All"), CmdIds::ID_RCH_SELALL);
    m_pMnu->CnvrtToOwnrDrw(m);
    CIcnMnu::UpdItmsCmdUI(m, this);
    m_pMnu->TrckPpMnu(pos, this);
}

bool CRchEdt::OnUpdCmdUI(CCmdUI& ui)
{
    return ui.Id() >= CmdIds::ID_RCH_COPY && ui.Id() <= CmdIds::ID_RCH_LAST;
}

void CRchEdt::OnCtxCmd(int cmd)
{
    // Without a menu, that is before any right-click, the command is ignored. The match is by item
    // text, so an item with other text does nothing.
    if (!m_pMnu) return;
    QString text;
    const auto acts = m_pMnu->Mnu()->actions();
    for (const QAction* a : acts)
        if (GtCmdId(a) == cmd) text = a->text().trimmed();
    if (text.compare(QStringLiteral("Copy"), Qt::CaseInsensitive) == 0)
        copy();
    else if (text.compare(QStringLiteral("Select All"), Qt::CaseInsensitive) == 0)
        selectAll();
}

bool CRchEdt::event(QEvent* e)
{
    // Catches WM_COMMAND in the menu's id range, the same range OnUpdCmdUI enables, before
    // QTextEdit sees it; everything else passes on.
    if (e->type() == WinMsgEvent::eventType()) {
        auto* m = static_cast<WinMsgEvent*>(e);
        const int id = int(m->wParam());
        if (m->msg() == MsgIds::WM_COMMAND && id >= CmdIds::ID_RCH_COPY && id <= CmdIds::ID_RCH_LAST) {
            OnCtxCmd(id);
            return true;
        }
    }
    return QTextEdit::event(e);
}

void CRchEdt::mousePressEvent(QMouseEvent* e)
{
    // The right-click still reaches QTextEdit after the menu; the default menu is switched off in
    // the constructor.
    if (e->button() == Qt::RightButton) ShCtxMnu();
    QTextEdit::mousePressEvent(e);
}
