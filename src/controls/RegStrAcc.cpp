/*
 * Reads and writes registry string values named by one full path. splt checks the backslashes and
 * the root key and splits the path into key and value name, and both calls pass these parts to the
 * Registry layer.
 */
#include "RegStrAcc.h"

#include "platform/Registry.h"

#include <QStringList>

namespace {

constexpr int kErrNotFnd = 2;
constexpr int kErrBdRoot = 6;
constexpr int kErrWrt = 1;

struct VlPth {
    QString key;  // root and subkey
    QString name;
};

// -1 for a malformed path, kErrBdRoot for an unknown root, else 0 with the parts filled in.
int splt(const QString& full, VlPth& out)
{
    const int frst = full.indexOf(QLatin1Char('\\'));
    const int lst = full.lastIndexOf(QLatin1Char('\\'));
    // A path needs at least two backslashes; with only one, as in "HKEY_USERS\Name", there is no
    // subkey.
    if (frst < 0 || frst == lst) return -1;
    static const QStringList kRoots = {
        QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("HKEY_CURRENT_USER"),   QStringLiteral("HKEY_LOCAL_MACHINE"),
        QStringLiteral("HKEY_USERS"),        QStringLiteral("HKEY_CURRENT_CONFIG"), QStringLiteral("HKEY_DYN_DATA")};
    // The root is matched in upper case, so a lower-case root is accepted and stored upper-cased.
    const QString root = full.left(frst).toUpper();
    if (!kRoots.contains(root)) return kErrBdRoot;
    // For "hkey_current_user\SOFTWARE\X\Item0", the key is "HKEY_CURRENT_USER\SOFTWARE\X" and the
    // name is "Item0"; the slice keeps the backslash after the root and drops the last one.
    out.key = root + full.mid(frst, lst - frst);
    out.name = full.mid(lst + 1);
    return 0;
}

}  // namespace

int RdRegStr(const QString& fullPath, QString& text)
{
    // The text is cleared first, so it is empty on every error return.
    text.clear();
    VlPth vp;
    if (const int rc = splt(fullPath, vp); rc != 0) return rc;
    // Checking first separates a missing value (code 2) from one that is present but empty.
    if (!Registry::contains(vp.key, vp.name)) return kErrNotFnd;
    text = Registry::readString(vp.key, vp.name);
    return 0;
}

int WrtRegStr(const QString& fullPath, const QString& text, bool /*flush*/)
{
    VlPth vp;
    if (const int rc = splt(fullPath, vp); rc != 0) return rc;
    return Registry::writeString(vp.key, vp.name, text) ? 0 : kErrWrt;
}
