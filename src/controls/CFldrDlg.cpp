/*
 * Implements the folder picker. CFldrDlg builds a CFldrDlgWnd body and gives it a NUL-separated
 * filter. The body lists the subfolders of the shown folder, plus any files matching the chosen
 * pattern. The CFldrPthEdt path edit drives navigation as the user types. Each navigation goes
 * through CFldrDlgWnd::NvgtTo, which sets m_sShwn, refills the list and calls
 * CFldrDlg::OnFldrChng, so the dialog's folder follows the shown one. Typed text is resolved
 * against the shown folder by Rslv. A missing folder may be created after a Yes in AskNCrt, and
 * Open accepts the dialog only when NvgtTo succeeds on the final text.
 */
#include "CFldrDlg.h"

#include "core/SttngsAcc.h"
#include "res/CtrlIds.h"
#include "platform/PlnMsgBx.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QChar kSep = QLatin1Char('/');
const QString kRt = QStringLiteral("/");

// Adds one "/" only when it is missing: "/home/a" becomes "/home/a/", while "/" stays "/".
QString wthSep(const QString& p) { return p.endsWith(kSep) ? p : p + kSep; }

bool isDir(const QString& p)
{
    const QFileInfo fi(p);
    return fi.isDir();
}

// The message for a folder that could not be made, by the kind of storage it would be on.
QString crtFlrTxt(const QString& path)
{
    // Walks up to the nearest existing ancestor so QStorageInfo can name its file system. For
    // example, "/mnt/x/new/sub" with only "/mnt/x" present is cut twice to "/mnt/x", and "/new" is
    // cut to "/". A text with no "/" ends empty, and the root is used instead.
    QString anc = path;
    while (!anc.isEmpty() && !QFileInfo::exists(anc)) {
        const int cut = anc.lastIndexOf(kSep);
        anc = cut > 0 ? anc.left(cut) : (cut == 0 && anc != kRt ? kRt : QString());
    }
    const QStorageInfo si(anc.isEmpty() ? kRt : anc);
    // Lower-cased so the type matches the lower-case names in the lists below.
    const QString fs = QString::fromLatin1(si.fileSystemType()).toLower();
    static const QStringList kOptcl = {QStringLiteral("iso9660"), QStringLiteral("udf")};
    static const QStringList kRmt = {QStringLiteral("nfs"),   QStringLiteral("nfs4"),       QStringLiteral("cifs"),
                                     QStringLiteral("smb3"),  QStringLiteral("smbfs"),      QStringLiteral("sshfs"),
                                     QStringLiteral("9p"),    QStringLiteral("fuse.sshfs"), QStringLiteral("afs"),
                                     QStringLiteral("ceph"),  QStringLiteral("glusterfs"),  QStringLiteral("davfs")};
    // The optical and network types are tested before the read-only test, so their messages win
    // even on a read-only mount.
    if (kOptcl.contains(fs)) return QStringLiteral("You cannot create this folder\nas the CD ROM medium is read-only.");
    if (kRmt.contains(fs)) return QStringLiteral("You do not have permission to create\nthis folder on the network.");
    const QString rt = si.rootPath();
    // Only a read-only mount under one of the removable-media roots gets the write-protected text;
    // every other case falls through to the plain permission text.
    if (si.isReadOnly() && (rt.startsWith(QStringLiteral("/media/")) || rt.startsWith(QStringLiteral("/run/media/"))))
        return QStringLiteral("You cannot create this folder.\nThe medium may be write-protected.");
    return QStringLiteral("You do not have permission\nto create this folder.");
}

}  // namespace

// ---- path edit -----------------------------------------------------------------------------

CFldrPthEdt::CFldrPthEdt(CFldrDlgWnd* wnd) : QLineEdit(wnd), m_pWnd(wnd)
{
    setProperty("ctrlId", CtrlIds::IDC_FLD_PTHEDT);
}

CFldrPthEdt::~CFldrPthEdt() = default;

bool CFldrPthEdt::event(QEvent* e)
{
    // Tab would otherwise move the focus before the edit sees it.
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Only a plain Tab is taken here; Shift+Tab and Ctrl+Tab go on to the default handling.
        if (k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
            // The focus goes to Open whatever the tab chain says, and returning true consumes the
            // key.
            m_pWnd->OpnBtn()->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CFldrPthEdt::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter goes into the typed folder; the dialog stays open.
        e->accept();
        OnEntr();
        return;
    }
    // The base edit applies the key first, so OnDel and OnChr see the text after the change.
    QLineEdit::keyPressEvent(e);
    if (key == Qt::Key_Delete) {
        OnDel();
        return;
    }
    // Only keys that the edit accepted and that produced text reach OnChr. Escape never does.
    if (!e->isAccepted() || e->text().isEmpty() || key == Qt::Key_Escape) return;
    // The position equals the text length only when typing happened at the end, which is the
    // condition OnChr needs for completion.
    OnChr(key, hasSelectedText() ? selectionStart() : cursorPosition());
}

void CFldrPthEdt::OnEntr()
{
    QString t = text();
    // A trailing "/" is dropped so "/tmp/" and "/tmp" are checked alike, but "/" alone is kept
    // because of the size test.
    if (t.size() > 1 && t.endsWith(kSep)) t.chop(1);
    // An empty text resolves to the shown folder, so it is simply shown again; "/" goes to the
    // root.
    if (t.isEmpty() || t == kRt) {
        m_pWnd->NvgtTo(t);
        setFocus();
        return;
    }
    const QFileInfo fi(m_pWnd->Rslv(t));
    bool ok = fi.isDir();
    // An existing non-folder only gets the message. A missing folder is offered for creation,
    // without the name-length rule.
    if (!ok && fi.exists())
        m_pWnd->Msg(t + QStringLiteral("\nThis is a file not a directory."));
    else if (!ok)
        ok = m_pWnd->AskNCrt(t, false);
    // NvgtTo can still refuse, for instance a folder without execute permission, and that gets the
    // invalid-folder message.
    if (ok && !m_pWnd->NvgtTo(t)) {
        m_pWnd->Msg(t + QStringLiteral("\nThis is not a valid folder."));
        ok = false;
    }
    // NvgtTo may have put back the user's own spelling. Either way the text gets a trailing "/"
    // and the cursor goes to its end.
    if (ok) {
        if (!text().endsWith(kSep)) setText(text() + kSep);
        setCursorPosition(int(text().size()));
    }
    setFocus();
}

void CFldrPthEdt::OnDel()
{
    const QString t = text();
    // After a Delete, the list follows the text only when the text is the root, or ends in "/" and
    // names a folder ("//" is excluded). For example, removing "x" from "/tmp/x" leaves "/tmp/"
    // and shows /tmp.
    if (t == kRt || (t.endsWith(kSep) && t != QStringLiteral("//") && isDir(m_pWnd->Rslv(t)))) m_pWnd->NvgtTo(t);
    setFocus();
}

void CFldrPthEdt::OnChr(int key, int selStrt)
{
    const QString t = text();
    // "//" never triggers navigation or completion.
    if (t == QStringLiteral("//")) return;
    if (t == kRt) {
        m_pWnd->NvgtTo(t);
    } else if (t.endsWith(kSep)) {
        if (isDir(m_pWnd->Rslv(t))) m_pWnd->NvgtTo(t);
    } else if (selStrt == t.size() && key != Qt::Key_Backspace) {
        Cmplt(t, selStrt, hasSelectedText() ? selectionEnd() : selStrt);
    }
    setFocus();
}

void CFldrPthEdt::Cmplt(const QString& t, int selStrt, int selEnd)
{
    // The text after the last "/" is the prefix. Without a "/", the search is in the shown folder;
    // otherwise it is in the resolved part up to that "/". For example, "/usr/lo" searches "/usr/"
    // for names starting with "lo".
    const int cut = int(t.lastIndexOf(kSep));
    const QString k = t.mid(cut + 1);
    if (k.isEmpty()) return;
    const QString dir = cut < 0 ? m_pWnd->ShwnFldr() : m_pWnd->Rslv(t.left(cut + 1));
    // Names are compared as the file system spells them: a completion must name a real folder.
    const QFileInfoList ents =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    int nDirs = 0;
    QString nm;
    for (const QFileInfo& fi : ents) {
        // The prefix match is case-sensitive, and only folders count.
        if (!fi.fileName().startsWith(k) || !fi.isDir()) continue;
        ++nDirs;
        nm = fi.fileName();
    }
    // Completes only on a single match: "lo" with both "local" and "lost" present does nothing.
    if (nDirs != 1) return;
    const QString add = nm.mid(k.size());
    if (add.isEmpty()) return;
    setText(t + add);
    // Selects the added tail, together with any earlier selection, so the next typed character
    // replaces it. For example, "/usr/lo" completed with "cal" selects 3 characters from position
    // 7.
    setSelection(selStrt, selEnd - selStrt + int(add.size()));
}

// ---- dialog body ---------------------------------------------------------------------------

CFldrDlgWnd::CFldrDlgWnd(CFldrDlg* dlg, const QString& fltr) : QWidget(dlg), m_pDlg(dlg)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Look in:"), this));
    m_pLkIn = new QLabel(this);
    m_pLkIn->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(m_pLkIn, 1);
    m_pUp = new QToolButton(this);
    m_pUp->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    m_pUp->setToolTip(QStringLiteral("Up One Level"));
    top->addWidget(m_pUp);
    v->addLayout(top);

    m_pLst = new QListWidget(this);
    m_pLst->setMinimumSize(360, 200);
    v->addWidget(m_pLst, 1);

    auto* g = new QGridLayout;
    m_pFldLbl = new QLabel(QStringLiteral("Folder:"), this);
    m_pFldLbl->setProperty("ctrlId", CtrlIds::IDC_FLD_LBL);
    m_pEdt = new CFldrPthEdt(this);
    m_pFldLbl->setBuddy(m_pEdt);
    m_pOpn = new QPushButton(QStringLiteral("Open"), this);
    m_pOpn->setProperty("ctrlId", CtrlIds::IDC_FLD_OPNBTN);
    // Open is the default button, so Enter outside the path edit presses it. Cancel is kept from
    // becoming default when it has the focus.
    m_pOpn->setDefault(true);
    m_pCncl = new QPushButton(QStringLiteral("Cancel"), this);
    m_pCncl->setProperty("ctrlId", CtrlIds::IDCANCEL);
    m_pCncl->setAutoDefault(false);
    m_pTyp = new QComboBox(this);
    g->addWidget(m_pFldLbl, 0, 0);
    g->addWidget(m_pEdt, 0, 1);
    g->addWidget(m_pOpn, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Files of type:"), this), 1, 0);
    g->addWidget(m_pTyp, 1, 1);
    g->addWidget(m_pCncl, 1, 2);
    v->addLayout(g);
    setTabOrder(m_pEdt, m_pOpn);
    setTabOrder(m_pOpn, m_pCncl);

    // The filter: name and pattern pairs.
    const QStringList prts = fltr.split(QChar(0));
    for (int i = 0; i + 1 < prts.size(); i += 2) {
        if (prts[i].isEmpty()) break;
        m_pTyp->addItem(prts[i], prts[i + 1]);
    }

    connect(m_pOpn, &QPushButton::clicked, this, &CFldrDlgWnd::OnOpnBtn);
    connect(m_pCncl, &QPushButton::clicked, m_pDlg, &QDialog::reject);
    connect(m_pUp, &QToolButton::clicked, this, [this] {
        // QFileInfo::path gives the parent: "/home/a" goes to "/home", and "/home" goes to "/". At
        // the root the button does nothing.
        if (m_sShwn != kRt) NvgtTo(QFileInfo(m_sShwn).path());
    });
    connect(m_pLst, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        const QString p = it->data(Qt::UserRole).toString();
        // Only folders are entered; double-clicking a file does nothing.
        if (isDir(p)) NvgtTo(p);
    });
    // Connected after the items are added, so filling the combo does not refill the list; later
    // changes list files by the new pattern.
    connect(m_pTyp, &QComboBox::currentIndexChanged, this, [this] { Fill(); });
}

CFldrDlgWnd::~CFldrDlgWnd() = default;

QString CFldrDlgWnd::Rslv(const QString& t) const
{
    // An empty text is the shown folder. An absolute text is only cleaned, and a relative one is
    // read from the shown folder. For example, shown "/home/a" with "../b/" gives "/home/b".
    if (t.isEmpty()) return m_sShwn;
    return QDir::cleanPath(QDir::isAbsolutePath(t) ? t : m_sShwn + kSep + t);
}

void CFldrDlgWnd::Fill()
{
    m_pLst->clear();
    // Before the first navigation the list stays empty and "Look in:" is left unchanged.
    if (m_sShwn.isEmpty()) return;
    m_pLkIn->setText(m_sShwn);
    // "." matches no file, so only folders show; "*.*" is every file.
    QStringList ptrns;
    for (const QString& p : m_pTyp->currentData().toString().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (p.trimmed() != QStringLiteral(".")) ptrns << (p.trimmed() == QStringLiteral("*.*") ? QStringLiteral("*") : p.trimmed());
    QDir d(m_sShwn);
    const QIcon dirIcn = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon flIcn = style()->standardIcon(QStyle::SP_FileIcon);
    // Folders are always listed, first and sorted case-insensitively, whatever the pattern.
    for (const QFileInfo& fi : d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* it = new QListWidgetItem(dirIcn, fi.fileName(), m_pLst);
        it->setData(Qt::UserRole, fi.absoluteFilePath());
    }
    // "Show Folders Only" leaves no pattern, so files are skipped.
    if (ptrns.isEmpty()) return;
    d.setNameFilters(ptrns);
    for (const QFileInfo& fi : d.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        auto* it = new QListWidgetItem(flIcn, fi.fileName(), m_pLst);
        it->setData(Qt::UserRole, fi.absoluteFilePath());
    }
}

bool CFldrDlgWnd::NvgtTo(const QString& path)
{
    const QString p = Rslv(path);
    const QFileInfo fi(p);
    // A folder the user may not enter cannot be shown, nor given back.
    if (!fi.isDir() || !fi.isExecutable()) return false;
    // The text and selection are saved before Fill and setText overwrite them. oCrAtStrt marks a
    // selection whose cursor sits at its start.
    const QString old = m_pEdt->text();
    const int oStrt = m_pEdt->hasSelectedText() ? m_pEdt->selectionStart() : m_pEdt->cursorPosition();
    const int oLen = int(m_pEdt->selectedText().size());
    const bool oCrAtStrt = m_pEdt->hasSelectedText() && m_pEdt->cursorPosition() == oStrt;
    m_sShwn = p;
    Fill();
    // The folder change: the dialog's folder and the edit follow it.
    const QString nw = wthSep(p);
    // The dialog's folder, with its trailing "/", is updated on every successful navigation.
    m_pDlg->OnFldrChng(nw);
    m_pEdt->setText(nw);
    m_pEdt->setCursorPosition(int(nw.size()));
    m_pEdt->setFocus();
    // The new path stays when the old text was empty, began with ".", was relative, or equals it
    // ignoring case with or without a "/". Otherwise the user's absolute spelling, such as
    // "/tmp/./x" for "/tmp/x/", is restored.
    const bool kpNw = old.isEmpty() || old.startsWith(QLatin1Char('.')) || !QDir::isAbsolutePath(old) ||
                      old.compare(nw, Qt::CaseInsensitive) == 0 || (old + kSep).compare(nw, Qt::CaseInsensitive) == 0;
    if (!kpNw) {
        m_pEdt->setText(old);
        if (oCrAtStrt)
            m_pEdt->setSelection(oStrt + oLen, -oLen);
        else
            m_pEdt->setSelection(oStrt, oLen);
    }
    return true;
}

void CFldrDlgWnd::Accpt(const QString& t)
{
    // Navigating again stores the accepted folder with its "/", which GtFldr then returns.
    if (NvgtTo(t)) {
        m_pDlg->accept();
        return;
    }
    Msg(t + QStringLiteral("\nThis is not a valid folder."));
}

void CFldrDlgWnd::OnOpnBtn()
{
    const QString t = m_pEdt->text();
    // An empty text accepts the shown folder, and "/" accepts the root.
    if (t.isEmpty() || t == kRt) {
        Accpt(t);
    } else {
        QString s = t;
        // The "/" is dropped before the checks, while the messages quote the text as typed.
        if (s.endsWith(kSep)) s.chop(1);
        const QFileInfo fi(Rslv(s));
        if (fi.isDir())
            Accpt(s);
        else if (fi.exists())
            Msg(t + QStringLiteral("\nThis is a file not a directory."));
        else if (AskNCrt(s, true))
            Accpt(s);
    }
    // The focus returns to the edit unless the dialog was accepted or closed.
    if (m_pDlg->isVisible() && m_pDlg->result() != QDialog::Accepted) m_pEdt->setFocus();
}

bool CFldrDlgWnd::ChkNwFldrNm(const QString& path)
{
    const int cut = int(path.lastIndexOf(kSep));
    if (cut < 0) return true;
    // Only the trimmed text after the last "/" is measured: a 31-character last name fails, and a
    // 30-character one passes.
    if (path.mid(cut + 1).trimmed().size() <= kMxNmLen) return true;
    Msg(QStringLiteral("You cannot create this folder.\nFolder name more than 30 characters is not allowed."));
    return false;
}

bool CFldrDlgWnd::AskNCrt(const QString& t, bool chkNm)
{
    // Any answer other than Yes creates nothing.
    if (PlnMsgBx(QMessageBox::Question, GtPrdctNme(), t + QStringLiteral("\nThis folder does not exist.\n\nDo you want to create it?"),
                 QMessageBox::Yes | QMessageBox::No, m_pDlg) != QMessageBox::Yes)
        return false;
    if (chkNm && !ChkNwFldrNm(t)) return false;
    const QString p = Rslv(t);
    // mkpath also creates missing parents. Success needs a folder to exist afterwards; otherwise
    // crtFlrTxt picks the message.
    if (QDir().mkpath(p) && isDir(p)) return true;
    Msg(CrtFldMsg(p));
    return false;
}

QString CFldrDlgWnd::CrtFldMsg(const QString& path) const { return crtFlrTxt(path); }

void CFldrDlgWnd::Msg(const QString& text)
{
    PlnMsgBx(QMessageBox::Warning, GtPrdctNme(), text, QMessageBox::Ok, m_pDlg);
}

// ---- dialog --------------------------------------------------------------------------------

CFldrDlg::CFldrDlg(const QString& initFldr, const QString* fltr, QWidget* parent)
    : QDialog(parent), m_sFldr(initFldr)
{
    setWindowTitle(QStringLiteral("Select Folder"));
    // The fixed "Show Folders Only" pair comes first, so it is the starting selection. The "|"
    // separators become NUL for CFldrDlgWnd.
    m_sFltr = QStringLiteral("Show Folders Only|.|") + (fltr ? *fltr : QStringLiteral("All Files (*.*)|*.*||"));
    m_sFltr.replace(QLatin1Char('|'), QChar(0));
    m_pWnd = new CFldrDlgWnd(this, m_sFltr);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_pWnd);
    // The dialog opens on the initial folder, the path edit showing what the caller gave.
    m_pWnd->PthEdt()->setText(initFldr);
    // Falls back to the home folder when the initial folder is empty or cannot be entered.
    if (initFldr.isEmpty() || !m_pWnd->NvgtTo(initFldr)) m_pWnd->NvgtTo(QDir::homePath());
}

CFldrDlg::~CFldrDlg() = default;

// Called by NvgtTo after every successful navigation.
void CFldrDlg::OnFldrChng(const QString& fldr) { m_sFldr = fldr; }
