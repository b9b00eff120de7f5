/*
 * Builds the About dialog: a vertical layout holding a version label and an OK button box that
 * accepts the dialog.
 */
#include "CAboutDlg.h"

#include "res/DlgIds.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    // The object name carries the dialog id as a number after "IDD_ABOUTBOX_".
    setObjectName(QStringLiteral("IDD_ABOUTBOX_%1").arg(DlgIds::IDD_ABOUTBOX));
    setWindowTitle(QStringLiteral("About Talentra"));
    auto* lay = new QVBoxLayout(this);
    auto* ver = new QLabel(QStringLiteral("Talentra Pro Version 5.0"), this);
    ver->setObjectName(QStringLiteral("aboutVersion"));
    lay->addWidget(ver);
    auto* btns = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(btns, &QDialogButtonBox::accepted, this, &QDialog::accept);
    lay->addWidget(btns);
}
