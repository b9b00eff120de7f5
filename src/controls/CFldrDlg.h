#pragma once
// The folder picker of the Document Setup page and the settings import and export: a dialog
// that lists only folders, with a path edit of its own that completes folder names, checks
// what was typed and offers to create missing folders. After OK the result is the folder the
// dialog accepted, always with a trailing "/". A typed folder is either accepted (and is the
// result) or refused with a message; the dialog then stays open.
//
// Paths are the system's: "/" separates folders and "/" alone is the root; a relative text is
// read from the folder the dialog shows. The system has no drive letters or network server
// names, so the checks for them have nothing to test.
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QString>

class CFldrDlg;
class CFldrDlgWnd;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

// The path edit (181): takes Tab, Enter and every character; completes folder names.
class CFldrPthEdt : public QLineEdit {
    Q_OBJECT
public:
    explicit CFldrPthEdt(CFldrDlgWnd* wnd);
    ~CFldrPthEdt() override;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void OnEntr();
    void OnDel();
    void OnChr(int key, int selStrt);
    void Cmplt(const QString& t, int selStrt, int selEnd);

    CFldrDlgWnd* m_pWnd;
};

// The body of the dialog: the folder list with its place and Up button, the "Folder:" field
// and the buttons; navigation and the checks of a typed folder.
class CFldrDlgWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMxNmLen = 30;  // a new folder's name may have at most this many characters

    CFldrDlgWnd(CFldrDlg* dlg, const QString& fltr);
    ~CFldrDlgWnd() override;

    // Shows the folder: true when the dialog now shows it, false (nothing changed) for a text
    // that names no folder the user may enter. The path edit shows the new folder unless it
    // held another spelling of an absolute path, which is put back with its selection.
    bool NvgtTo(const QString& path);
    // The "Open" button (and Enter outside the path edit).
    void OnOpnBtn();
    // False, after the message, when the last part of the path is over 30 characters long.
    bool ChkNwFldrNm(const QString& path);
    // Asks whether to create the missing folder and creates it: true when it exists then.
    // `chkNm` applies the name-length rule first.
    bool AskNCrt(const QString& t, bool chkNm);

    // The absolute, cleaned form of a typed text (read from the shown folder when relative).
    QString Rslv(const QString& t) const;
    QString ShwnFldr() const { return m_sShwn; }

    CFldrPthEdt* PthEdt() const { return m_pEdt; }
    QPushButton* OpnBtn() const { return m_pOpn; }
    QPushButton* CnclBtn() const { return m_pCncl; }
    QListWidget* FldrLst() const { return m_pLst; }
    QLabel* FldLbl() const { return m_pFldLbl; }
    QComboBox* TypCmb() const { return m_pTyp; }

    // A message owned by the dialog with the product name as caption.
    void Msg(const QString& text);

private:
    void Fill();
    void Accpt(const QString& t);
    QString CrtFldMsg(const QString& path) const;

    CFldrDlg* m_pDlg;
    QString m_sShwn;  // the shown folder, without a trailing "/" (except the root)
    QLabel* m_pLkIn = nullptr;
    QToolButton* m_pUp = nullptr;
    QListWidget* m_pLst = nullptr;
    QLabel* m_pFldLbl = nullptr;
    CFldrPthEdt* m_pEdt = nullptr;
    QComboBox* m_pTyp = nullptr;
    QPushButton* m_pOpn = nullptr;
    QPushButton* m_pCncl = nullptr;
};

class CFldrDlg : public QDialog {
    Q_OBJECT
public:
    // `fltr` adds the caller's "name|pattern|" pairs after "Show Folders Only"; without one
    // "All Files (*.*)" follows.
    explicit CFldrDlg(const QString& initFldr, const QString* fltr = nullptr, QWidget* parent = nullptr);
    ~CFldrDlg() override;

    // The accepted folder after OK (with a trailing "/"); before, the shown folder.
    QString GtFldr() const { return m_sFldr; }
    // The filter as the dialog takes it: pairs separated by NUL characters.
    QString Fltr() const { return m_sFltr; }
    CFldrDlgWnd* Wnd() const { return m_pWnd; }

    // The dialog now shows `fldr`.
    void OnFldrChng(const QString& fldr);

private:
    QString m_sFldr;
    QString m_sFltr;
    CFldrDlgWnd* m_pWnd = nullptr;
};
