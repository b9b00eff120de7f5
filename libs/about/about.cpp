// The about box: the product text, the version of the program and, when asked, the system
// the program runs on.
#include "about.h"

#include "platform/Win1252.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QSysInfo>
#include <QVBoxLayout>

#include <mutex>

// The about box keeps its setup in one process-wide state guarded by a mutex. The setter entry
// points convert the caller's Windows-1252 text, or take the icon or flag, and replace one field
// each; a value stays until it is set again. qvAbout copies the whole state under the lock and
// builds a modal dialog from that copy, so the setters must run before it to take effect in that
// box.
#define ABOUT_EXPORT __attribute__((visibility("default")))

namespace {

struct AboutState {
    QString displayText;
    QString fileName;
    QString url;
    QString extUrl;
    QIcon icon;
    bool sysInfo = false;
};

std::mutex gMutex;
AboutState gState;

QString textOf(const char* text, int len)
{
    // A null text or a length of 0 or less gives an empty string, so a setter called that way
    // clears its field; for example, qvSetUrl(nullptr, 0) removes the link line from the next box.
    if (!text || len <= 0) return {};
    return Win1252::toUnicode(QByteArray(text, len)).trimmed();
}

// Serves all four text setters through a pointer to the member to replace; it always answers 1.
int setText(QString AboutState::*field, const char* text, int len)
{
    std::lock_guard lock(gMutex);
    gState.*field = textOf(text, len);
    return 1;
}

QString versionText(const QString& fileName)
{
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty()) version = QStringLiteral("5.0");
    // With no application version and no file name set, a program file "qv" gives "qv Version
    // 5.0".
    const QString name = fileName.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName() : fileName;
    return QStringLiteral("%1 Version %2").arg(name, version);
}

QString sysInfoText()
{
    return QStringLiteral("System: %1\nKernel: %2 %3\nArchitecture: %4\nQt: %5")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QSysInfo::currentCpuArchitecture(), QString::fromLatin1(qVersion()));
}

QLabel* linkLabel(const QString& url, QWidget* parent)
{
    // The address is HTML-escaped before it goes into both the href and the visible text, so an
    // '&' or a quote in it cannot break the markup.
    auto* l = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toHtmlEscaped()), parent);
    l->setTextFormat(Qt::RichText);
    l->setOpenExternalLinks(true);
    return l;
}

}  // namespace

extern "C" ABOUT_EXPORT int qvSetIcon(const void* icon)
{
    std::lock_guard lock(gMutex);
    // The QIcon is copied into the state, so the caller's icon need not outlive this call; null
    // stores an empty icon, which leaves the box with the application's own icon.
    gState.icon = icon ? *static_cast<const QIcon*>(icon) : QIcon();
    return 1;
}

extern "C" ABOUT_EXPORT int qvSetUrl(const char* url, int len) { return setText(&AboutState::url, url, len); }
extern "C" ABOUT_EXPORT int qvSetExtUrl(const char* url, int len) { return setText(&AboutState::extUrl, url, len); }
extern "C" ABOUT_EXPORT int qvSetDisplayText(const char* text, int len) { return setText(&AboutState::displayText, text, len); }
extern "C" ABOUT_EXPORT int qvSetFileName(const char* name, int len) { return setText(&AboutState::fileName, name, len); }

extern "C" ABOUT_EXPORT int qvShowSysInfo(int flag)
{
    std::lock_guard lock(gMutex);
    gState.sysInfo = flag != 0;
    return 1;
}

extern "C" ABOUT_EXPORT int qvAbout(void)
{
    // A QDialog needs a widget application; under a core-only application the call answers 0 and
    // shows nothing.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
    AboutState st;
    {
        std::lock_guard lock(gMutex);
        // The lock is held only for the copy, so setters called from other threads do not wait
        // while exec() below runs the modal box.
        st = gState;
    }
    QDialog box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("AboutInformation"));
    box.setWindowTitle(QStringLiteral("About Information"));
    if (!st.icon.isNull()) box.setWindowIcon(st.icon);
    auto* lay = new QVBoxLayout(&box);

    auto* heading = new QLabel(st.displayText.isEmpty() ? QCoreApplication::applicationName() : st.displayText, &box);
    heading->setObjectName(QStringLiteral("aboutDisplayText"));
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    heading->setFont(f);
    lay->addWidget(heading);

    auto* version = new QLabel(versionText(st.fileName), &box);
    version->setObjectName(QStringLiteral("aboutVersion"));
    lay->addWidget(version);
    if (!st.url.isEmpty()) lay->addWidget(linkLabel(st.url, &box));
    if (!st.extUrl.isEmpty()) lay->addWidget(linkLabel(st.extUrl, &box));
    // The system text is selectable so the user can copy it.
    if (st.sysInfo) {
        auto* sys = new QLabel(sysInfoText(), &box);
        sys->setObjectName(QStringLiteral("aboutSysInfo"));
        sys->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lay->addWidget(sys);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    lay->addWidget(buttons);
    box.exec();
    return 1;
}
