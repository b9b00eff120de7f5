#pragma once
// The formatting rules of the address-format library.
#include <QString>

namespace AddressFormat {

struct Options {
    bool capitalise = true;  // names, addresses, cities, countries
    bool stateCodes = true;
    int phoneStyle = 1;      // 0 as typed, 1 national, 2 international
    QString phoneCountry = QStringLiteral("US");
    bool lowerCaseEmail = true;
};

enum class FieldKind { None, Name, Place, Country, State, Zip, Phone, Web };
FieldKind kindOf(int fieldId);

// The formatted text; FieldKind::None gives the text unchanged.
QString formatField(FieldKind kind, const QString& text, const Options& options);

struct EmailResult {
    QString text;
    int answer = 0;  // AFM_EMAIL_*
};
EmailResult formatEmail(const QString& email, const QString& firstName, const QString& lastName, const Options& options);

}  // namespace AddressFormat
