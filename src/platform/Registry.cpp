/*
 * Stores registry-style values in one INI file through QSettings, with each key path and value
 * name turned into one '/'-separated settings key. Every call builds a fresh QSettings on
 * filePath(). Writes and removals sync at once and report the store's status.
 */
#include "Registry.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

// Registry paths use '\'; QSettings groups use '/'. Empty parts are dropped so that
// "A\\B\" and "A\B" name the same key; the unnamed default value is "@", as in .reg files.
QString settingsKey(const QString& keyPath, const QString& valueName)
{
    // '/' counts as a separator too, and doubled or trailing separators vanish: "A\\B\" splits
    // into A and B.
    QStringList parts = QString(keyPath).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // An empty value name maps to "@", so "A\B" with "" becomes "A/B/@".
    parts << (valueName.isEmpty() ? QStringLiteral("@") : valueName);
    return parts.join(QLatin1Char('/'));
}


}  // namespace

namespace Registry {

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Talentra/registry.ini");
}

QString readString(const QString& keyPath, const QString& valueName, const QString& def)
{
    const QSettings store(filePath(), QSettings::IniFormat);
    const QVariant v = store.value(settingsKey(keyPath, valueName));
    // A stored empty text is valid and is returned as it is; only a missing key yields def.
    return v.isValid() ? v.toString() : def;
}

bool writeString(const QString& keyPath, const QString& valueName, const QString& data)
{
    QSettings store(filePath(), QSettings::IniFormat);
    store.setValue(settingsKey(keyPath, valueName), data);
    store.sync();
    return store.status() == QSettings::NoError;
}

bool contains(const QString& keyPath, const QString& valueName)
{
    const QSettings store(filePath(), QSettings::IniFormat);
    return store.contains(settingsKey(keyPath, valueName));
}

bool removeValue(const QString& keyPath, const QString& valueName)
{
    QSettings store(filePath(), QSettings::IniFormat);
    store.remove(settingsKey(keyPath, valueName));
    store.sync();
    return store.status() == QSettings::NoError;
}

}  // namespace Registry
