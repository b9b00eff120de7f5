// The e-mail hand-over to the companion program and the transfer options of the destination.
#include "CBusLgc.h"
#include "CLnkOptWnds.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CStsWtch.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "core/plugins/CPRDDll.h"
#include "core/plugins/CPRDDriver.h"
#include "platform/Paths.h"
#include "platform/Waiter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QWidget>
#include <QXmlStreamWriter>

#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace {
// The waiter's status for a program it could not start.
constexpr int kNtStrtd = 127;

// A descriptor closed with its last holder.
struct CFd {
    int fd;
    explicit CFd(int f) : fd(f) {}
    ~CFd() { ::close(fd); }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
};

// XML 1.0 has no form for most control characters; a value keeps everything else.
QString XmlTxt(const QString& in)
{
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < in.size() && in[i + 1].isLowSurrogate()) {
            out += c;
            out += in[++i];
            continue;
        }
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF) continue;
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') continue;
        out += c;
    }
    return out;
}
}  // namespace

QString CBusLgc::WrtMlHndOvr(const QString& to, const QString& att, const QString& sbj, const QString& bdy)
{
    return RunGrd("WrtMlHndOvr", QString(), [&]() -> QString {
        // The declaration is written by hand: the companion's format has no encoding in it,
        // which for XML means UTF-8, what the writer gives.
        QByteArray xml = "<?xml version=\"1.0\"?>";
        QByteArray elms;
        {
            QXmlStreamWriter w(&elms);
            const std::pair<const char*, const QString*> parts[] = {
                {"SendLogTo", &to}, {"SendLogAttach", &att}, {"SendLogSubject", &sbj}, {"SendLogBody", &bdy}};
            for (const auto& [nme, val] : parts) {
                w.writeStartElement(QLatin1String(nme));
                w.writeCharacters(XmlTxt(*val));
                w.writeEndElement();
            }
            if (w.hasError()) return QString();
        }
        xml += elms;
        // Without a temporary folder the name would be taken relative to wherever the
        // program happens to run.
        const QString tmpDir = QDir::tempPath();
        if (tmpDir.isEmpty() || !QDir::isAbsolutePath(tmpDir) || !QFileInfo(tmpDir).isDir()) return QString();
        // Created exclusively, mode 0600, with a random name: another user can neither read
        // the candidate's address nor put a file of their own in its place.
        QTemporaryFile f(QDir(tmpDir).filePath(QStringLiteral("tlmail_XXXXXXXX.tmp")));
        f.setAutoRemove(false);
        if (!f.open()) return QString();
        const QString pth = f.fileName();
        if (f.write(xml) != xml.size() || !f.flush()) {
            f.close();
            QFile::remove(pth);
            return QString();
        }
        f.close();
        return pth;
    });
}

void CBusLgc::SndRptAsEmal2(const QString& to, const QString& att, const QString& sbj, const QString& bdy)
{
    RunGrdVoid("SndRptAsEmal2", [&] {
        WrtLg(QStringLiteral(" -- SndRptAsEmal2 -- Begin -- "));
        const QString pth = WrtMlHndOvr(to, att, sbj, bdy);
        if (pth.isEmpty()) {
            // The companion would only open a message without the prepared text.
            WrtLg(QStringLiteral(" -- SndRptAsEmal2 -- Hand-over file not written -- "));
            return;
        }
        // Not waited for: the companion deletes the file once it has read it, and ends within
        // seconds, as soon as the desktop's mail program took the message or refused it, or
        // still runs (its compose window open); it then passes on through its stdout, our
        // socket, the status of the mail program, which is watched for as long as it runs. A
        // failure, early or late, is told as a hand-over to the desktop that failed, naming the
        // address. Neither is our child, so the program's end ends neither.
        const QString trgt = QStringLiteral("mailto:") + to;
        const QString prg = Paths::join(GtUtls()->GtExeDir(), QString::fromLatin1(kMlClntPrg));
        const auto tll = [trgt](const char* why) {
            WrtLg(QStringLiteral(" -- SndRptAsEmal2 -- %1 -- ").arg(QLatin1String(why)));
            GtUtls()->TllNtOpnd(trgt);
        };
        int sv[2] = {-1, -1};
        const int fd = ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) == 0
                           ? Waiter::start(Paths::join(GtUtls()->GtExeDir(), QLatin1String(Waiter::kExe)), Waiter::Err::Kept,
                                           QFile::encodeName(prg), {QFile::encodeName(pth)}, sv[1])
                           : -1;
        if (sv[1] >= 0) ::close(sv[1]);
        if (fd < 0) {
            if (sv[0] >= 0) ::close(sv[0]);
            // Without its waiter the message still goes, only unwatched.
            const QString wtr = Paths::join(GtUtls()->GtExeDir(), QLatin1String(Waiter::kExe));
            if (Waiter::startUnwatched(QFile::encodeName(prg), {QFile::encodeName(pth)})) {
                WrtLg(QStringLiteral(" -- SndRptAsEmal2 -- Hand-over waiter not started, mail program started without its watch -- ") + wtr);
                return;
            }
            WrtLg(QStringLiteral(" -- SndRptAsEmal2 -- Hand-over waiter not started -- ") + wtr);
            QFile::remove(pth);
            tll("Mail program not started");
            return;
        }
        auto sock = std::make_shared<CFd>(sv[0]);
        CStsWtch::Wtch(fd, [sock, tll, pth](int code) {
            if (code != 0) {
                // A companion that never ran left the file unread.
                QFile::remove(pth);
                tll(code == kNtStrtd ? "Mail program not started" : "Mail program did not take the message");
                return;
            }
            CStsWtch::Wtch(Waiter::takeStatus(sock->fd), [tll](int late) {
                if (late != 0) tll("Mail program did not take the message");
            });
        });
    });
}

int CBusLgc::LnchLnkOptns(QWidget* prnt)
{
    return RunGrd("Busn", "LnchLnkOptns", 0, [&]() -> int {
        const auto lg = [](const char* what) { WrtLg(QStringLiteral(" -- Busn -- LnchLnkOptns -- %1 -- ").arg(QLatin1String(what))); };
        const int idx = GlblSt::CurDstDrvIdx;
        lg("Begin");
        if (idx < 0) {
            lg("INVALID Dest index");
            return 0;
        }
        if (!prnt && m_pLnkOptWnds) prnt = m_pLnkOptWnds->GtMnWnd();
        CDriverFactory* fct = GtDrvFctry();
        const CDrvLst* lst = fct ? fct->GtDstLst() : nullptr;
        if (idx == (lst ? lst->GtArrCnt() : 0)) {
            if (!m_pLnkOptWnds) {
                lg("Folder dialog unavailable");
                return 0;
            }
            if (m_pLnkOptWnds->RunDstFldrDlg(*this) != 1) {
                lg("User Cancelled link options of folders.");
                return 0;
            }
            return 2;
        }
        auto* drv = dynamic_cast<CPRDDriver*>(CDriverFactory::GtDrv(lst, idx));
        CPRDDll* dll = drv ? drv->GtPRDDll() : nullptr;
        if (!dll) {
            lg("Driver pointer is INVALID");
            return 0;
        }
        drv->Prpr();
        lg("Called Setup Launcher Started");
        // The driver's setup window belongs to the caller's top-level window.
        dll->nvSetParentHwnd(prnt ? TlDrvWnd(prnt->window()->winId()) : TlDrvWnd(0), 0);
        dll->DoSetupEx(kAppPrdTxt, 1);
        dll->TxEnd();
        lg("Called Setup Launcher Ended");
        ShTmpMnu(2, nullptr, 0, 0);
        lg("Ended");
        return 1;
    });
}
