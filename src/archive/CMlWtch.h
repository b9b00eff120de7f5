#pragma once
// Watches a mail program that the mail library left running when its hand-over wait ended (its
// compose window open), without holding the window: when the program then fails (another exit
// status than 0, or killed), the user is told as for a failure within the wait, by a log line
// and a warning box. Lives under the application object and deletes itself once the program
// has ended and its box, if any, is closed, or with its box when the application is about to
// quit.
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QString>

class QMessageBox;
class QWidget;

class CMlWtch : public QObject {
    Q_OBJECT
public:
    // Takes over fd, the mail library's status of the running program (TakeMailStatus), and
    // watches it; nothing to watch when fd is -1. A failed end writes lgLn to the log and shows
    // txt in a warning box captioned cptn: over ownr's window while that is shown, else on its
    // own; either way above the tool window, which stays on top of other windows, except while a
    // modal question of the program is shown (Exit's "Do you want to save the result(s) in the
    // grid?"): the box then gives up staying on top, so that it never covers the question's
    // buttons, and takes it back once no such question is left.
    static void Wtch(int fd, QString lgLn, QString cptn, QString txt, QWidget* ownr);

    ~CMlWtch() override;
    CMlWtch(const CMlWtch&) = delete;
    CMlWtch& operator=(const CMlWtch&) = delete;

private:
    CMlWtch(int fd, QString lgLn, QString cptn, QString txt, QWidget* ownr);
    void OnEnd();
    void ShwBx();
    bool eventFilter(QObject* obj, QEvent* ev) override;
    // The modal question other than the box that is shown, if any.
    QWidget* GtQstn() const;
    // The box on top unless a modal question is shown, the question then above the box.
    void StTp();

    int m_Fd;
    QSocketNotifier m_Ntfr;
    QString m_LgLn;
    QString m_Cptn;
    QString m_Txt;
    QPointer<QWidget> m_pOwnr;
    // The open box: deleted when it closes (or by its parent window, or here), never twice.
    QPointer<QMessageBox> m_pBx;
};
