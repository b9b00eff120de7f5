/*
 * Resolves program-folder files for help, the demo and the live updater, refusing any relative
 * path that could leave the folder, and opens them. Each resolver returns "" unless the target
 * exists and is of the right kind; Opn starts executables itself and hands other files to the
 * desktop.
 */
#include "PrgFls.h"

#include "AppObjs.h"
#include "CUtls.h"
#include "SttngsAcc.h"
#include "platform/Paths.h"
#include "platform/PlnMsgBx.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace PrgFls {

namespace {

// A relative path that stays inside its folder.
bool IsInsd(const QString& rel)
{
    // Backslashes count as unsafe, and any ".." part fails: "help/a.htm" passes, "a/../b" does
    // not.
    if (rel.isEmpty() || QDir::isAbsolutePath(rel) || rel.contains(QLatin1Char('\\'))) return false;
    for (const QString& part : rel.split(QLatin1Char('/')))
        if (part == QLatin1String("..")) return false;
    return true;
}

}  // namespace

QString GtHlpTrgt(const QString& folder, const QString& hlpFl, const QString& topic)
{
    const QString dir = folder.trimmed();
    const QString file = hlpFl.trimmed();
    const QString tpc = topic.trimmed();
    if (dir.isEmpty() || file.isEmpty() || !IsInsd(file)) return {};
    // With help file "Main.chm", the topic "::/intro.htm" resolves to "<dir>/Main/intro.htm" when
    // that page exists; otherwise the help file itself is used.
    if (tpc.startsWith(QLatin1String("::/"))) {
        const QString page = tpc.mid(3);
        const QString pagePath = Paths::join(Paths::join(dir, QFileInfo(file).completeBaseName()), page);
        if (IsInsd(page) && QFileInfo(pagePath).isFile()) return pagePath;
    }
    const QString pth = Paths::join(dir, file);
    return QFileInfo(pth).isFile() ? pth : QString();
}

QString GtHlpPth(const QString& hlpFl, const QString& topic) { return GtHlpTrgt(Paths::programDir(), hlpFl, topic); }

bool IsMnHlpAvl() { return !GtHlpPth(QString::fromLatin1(kMnHlpFl)).isEmpty(); }

QString GtPth(const QString& rel)
{
    if (!IsInsd(rel)) return {};
    const QString pth = Paths::join(Paths::programDir(), rel);
    return QFileInfo::exists(pth) ? pth : QString();
}

QString GtDmoPth()
{
    const QString nme = GtDmoFlNme().trimmed();
    // Only a bare file name is accepted; a name with a folder part gives "".
    if (nme.contains(QLatin1Char('/'))) return {};
    const QString pth = GtPth(nme);
    return QFileInfo(pth).isFile() ? pth : QString();
}

QString GtLvUpdPth()
{
    const QString pth = GtPth(QString::fromLatin1(kLvUpd));
    const QFileInfo fi(pth);
    return fi.isFile() && fi.isExecutable() ? pth : QString();
}

int Opn(const QString& pth)
{
    const QFileInfo fi(pth);
    if (pth.isEmpty() || !fi.exists()) return 0;
    // Started detached with its own folder as the working folder; 0 when it cannot start.
    if (fi.isFile() && fi.isExecutable())
        return QProcess::startDetached(fi.absoluteFilePath(), {}, fi.absolutePath()) ? 1 : 0;
    return GtUtls()->OpnFl(fi.absoluteFilePath());
}

void ShNoHlpBx(QWidget* owner)
{
    PlnMsgBx(QMessageBox::Information, QStringLiteral("Talentra Pro v5.0"), QString::fromLatin1(kNoHlpTxt),
             QMessageBox::Ok, owner);
}

}  // namespace PrgFls
