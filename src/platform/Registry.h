#pragma once
// The user's registry: values under key paths such as
// "HKEY_CURRENT_USER\Software\Local AppWizard-Generated Applications\Talentra\Settings",
// kept in one INI file under the user's config folder, one INI key per registry path and
// value name. Every call opens the file afresh, so threads and later calls see each write.
#include <QString>

namespace Registry {

// "<config folder>/Talentra/registry.ini".
QString filePath();

// The stored text, or the default when the value is missing.
QString readString(const QString& keyPath, const QString& valueName, const QString& def = {});
// True when the value was written to the file.
bool writeString(const QString& keyPath, const QString& valueName, const QString& data);
bool contains(const QString& keyPath, const QString& valueName);
bool removeValue(const QString& keyPath, const QString& valueName);

}  // namespace Registry
