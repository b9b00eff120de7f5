#pragma once
// The library's options and where they are kept: "AddressFormat.ini", section "Format", in
// the working folder.
#include "FieldFormatter.h"

#include <QString>

namespace AddressFormat {

class FormatSettings {
public:
    // The folder set with FrSetDirectory, else the working folder of the product, else the
    // folder of the library (the program folder).
    static QString folder();
    static void setFolder(const QString& folder);
    static QString filePath();

    static Options load();
    static bool save(const Options& options);
};

}  // namespace AddressFormat
