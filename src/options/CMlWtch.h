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
    // own; either way above the tool window, which stays on top of other windows.
    static void Wtch(int fd, QString lgLn, QString cptn, QString txt, QWidget* ownr);

    ~CMlWtch() override;
    CMlWtch(const CMlWtch&) = delete;
    CMlWtch& operator=(const CMlWtch&) = delete;

private:
    CMlWtch(int fd, QString lgLn, QString cptn, QString txt, QWidget* ownr);
    void OnEnd();
    void ShwBx();

    int m_Fd;
    QSocketNotifier m_Ntfr;
    QString m_LgLn;
    QString m_Cptn;
    QString m_Txt;
    QPointer<QWidget> m_pOwnr;
    // The open box: deleted when it closes (or by its parent window, or here), never twice.
    QPointer<QMessageBox> m_pBx;
};
