#pragma once
// The library's page for the options sheet. Every change is written to the options file at once
// (the sheet has no apply step for pages it does not own).
#include "FieldFormatter.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace AddressFormat {

class OptionsPage : public QWidget {
    Q_OBJECT
public:
    explicit OptionsPage(QWidget* parent = nullptr);

private:
    void store();

    QCheckBox* m_capitalise;
    QCheckBox* m_stateCodes;
    QComboBox* m_phoneStyle;
    QLineEdit* m_phoneCountry;
    QCheckBox* m_lowerCaseEmail;
};

}  // namespace AddressFormat
