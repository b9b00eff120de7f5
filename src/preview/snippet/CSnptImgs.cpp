/*
 * Copies each snippet image from the program's resources into the page's Images folder when that
 * file is not there yet, and counts the images present afterwards.
 */
#include "preview/snippet/CSnptImgs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// A static library's resources are registered by hand.
static void InitSnptRsrcs()
{
    Q_INIT_RESOURCE(snippet);
}

namespace CSnptImgs {

int WrtMssng(const QString& dir)
{
    // The resources are registered on the first call only, through the static's one-time
    // initialisation.
    static const bool rgstrd = (InitSnptRsrcs(), true);
    (void)rgstrd;
    const QString imgs = dir + QStringLiteral("/Images");
    int there = 0;
    for (const std::string_view nm : kNms) {
        const QString n = QString::fromLatin1(nm.data(), qsizetype(nm.size()));
        const QString pth = imgs + QLatin1Char('/') + n;
        if (QFileInfo::exists(pth)) {
            ++there;
            continue;
        }
        QFile src(QStringLiteral(":/snippet/") + n);
        if (!QDir().mkpath(imgs) || !src.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = src.readAll();
        QSaveFile out(pth);
        // QSaveFile writes to a temporary file, so a failed write or commit leaves no partial
        // image and is not counted.
        if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
            ++there;
    }
    return there;
}

}  // namespace CSnptImgs
