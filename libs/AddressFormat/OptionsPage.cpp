/*
 * Builds the options page from the file's current options and writes back on every edit. Each
 * checkbox toggle, phone-style change or finished country edit calls store, which re-reads the
 * file, lays the widgets' values over it and saves every key.
 */
#include "OptionsPage.h"

#include "FormatSettings.h"
#include "PhoneParserEx/PhoneFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace AddressFormat {

OptionsPage::OptionsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AddressFormatPage"));
    setWindowTitle(QStringLiteral("Address Format"));
    const Options o = FormatSettings::load();

    m_capitalise = new QCheckBox(QStringLiteral("Capitalize names and addresses"), this);
    // Each widget's object name is the same as its key in the options file.
    m_capitalise->setObjectName(QStringLiteral("Capitalize"));
    m_capitalise->setChecked(o.capitalise);
    m_stateCodes = new QCheckBox(QStringLiteral("Use two-letter state codes"), this);
    m_stateCodes->setObjectName(QStringLiteral("StateCodes"));
    m_stateCodes->setChecked(o.stateCodes);
    m_lowerCaseEmail = new QCheckBox(QStringLiteral("Lower-case e-mail addresses"), this);
    m_lowerCaseEmail->setObjectName(QStringLiteral("LowerCaseEmail"));
    m_lowerCaseEmail->setChecked(o.lowerCaseEmail);
    m_phoneStyle = new QComboBox(this);
    m_phoneStyle->setObjectName(QStringLiteral("PhoneStyle"));
    m_phoneStyle->addItems({QStringLiteral("As typed"), QStringLiteral("National: (201) 555-0123"),
                            QStringLiteral("International: +1 201-555-0123")});
    // The combo's items are in style order, so index 0, 1 or 2 is the phoneStyle value; load keeps
    // it in that range.
    m_phoneStyle->setCurrentIndex(o.phoneStyle);
    m_phoneCountry = new QLineEdit(o.phoneCountry, this);
    m_phoneCountry->setObjectName(QStringLiteral("PhoneCountry"));
    m_phoneCountry->setMaxLength(2);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Phone numbers:"), m_phoneStyle);
    form->addRow(QStringLiteral("Country of phone numbers:"), m_phoneCountry);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_capitalise);
    layout->addWidget(m_stateCodes);
    layout->addWidget(m_lowerCaseEmail);
    layout->addLayout(form);
    layout->addStretch(1);

    // Signals are connected only after the initial values are set, so filling the page writes
    // nothing to the file.
    for (QCheckBox* box : {m_capitalise, m_stateCodes, m_lowerCaseEmail})
        connect(box, &QCheckBox::toggled, this, &OptionsPage::store);
    connect(m_phoneStyle, &QComboBox::currentIndexChanged, this, &OptionsPage::store);
    connect(m_phoneCountry, &QLineEdit::editingFinished, this, &OptionsPage::store);
}

void OptionsPage::store()
{
    // Loading first supplies the country in force as the fallback for a country the phone
    // formatter does not know.
    Options o = FormatSettings::load();
    o.capitalise = m_capitalise->isChecked();
    o.stateCodes = m_stateCodes->isChecked();
    o.lowerCaseEmail = m_lowerCaseEmail->isChecked();
    o.phoneStyle = m_phoneStyle->currentIndex();
    // An unknown country is not kept; the field shows the one in force again.
    const std::string region = PhoneFormat::regionCode(m_phoneCountry->text().toLatin1().toStdString());
    // The field's text goes to regionCode as Latin-1; an empty answer leaves the loaded country,
    // and setText then puts the kept value back in the field.
    if (!region.empty()) o.phoneCountry = QString::fromStdString(region);
    m_phoneCountry->setText(o.phoneCountry);
    FormatSettings::save(o);
}

}  // namespace AddressFormat
