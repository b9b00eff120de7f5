/*
 * Builds the grid's modeless find dialog and reports it to the grid through the one FndMsg signal.
 * Find Next stays disabled while the text is empty. Its click emits FndMsg. Every close through
 * done() emits FndMsg as well, with m_clsng already set, so a receiver tells the two apart by
 * asking IsClsng. The getters read the controls when asked, so the grid sees their state at the
 * time of each message.
 */
#include "CGrdFndDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CGrdFndDlg::CGrdFndDlg(QWidget* owner)
    : QDialog(owner), m_txt(new QLineEdit(this)), m_entr(new QCheckBox(QStringLiteral("Match &entire cell text"), this)),
      m_case(new QCheckBox(QStringLiteral("Match &case"), this)), m_up(new QRadioButton(QStringLiteral("&Up"), this)),
      m_dwn(new QRadioButton(QStringLiteral("&Down"), this)), m_fnd(new QPushButton(QStringLiteral("&Find Next"), this))
{
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);
    auto* cncl = new QPushButton(QStringLiteral("Cancel"), this);
    auto* lbl = new QLabel(QStringLiteral("Fi&nd what:"), this);
    lbl->setBuddy(m_txt);
    auto* dir = new QGroupBox(QStringLiteral("Direction"), this);
    auto* dl = new QHBoxLayout(dir);
    dl->addWidget(m_up);
    dl->addWidget(m_dwn);
    // Down is the starting direction, so Dwn() is true until the user picks Up.
    m_dwn->setChecked(true);
    auto* lft = new QVBoxLayout;
    auto* ln = new QHBoxLayout;
    ln->addWidget(lbl);
    ln->addWidget(m_txt);
    lft->addLayout(ln);
    auto* opts = new QHBoxLayout;
    auto* bxs = new QVBoxLayout;
    bxs->addWidget(m_entr);
    bxs->addWidget(m_case);
    opts->addLayout(bxs);
    opts->addWidget(dir);
    lft->addLayout(opts);
    auto* btns = new QVBoxLayout;
    btns->addWidget(m_fnd);
    btns->addWidget(cncl);
    btns->addStretch();
    auto* top = new QHBoxLayout(this);
    top->addLayout(lft);
    top->addLayout(btns);
    // Enter presses Find Next as the default button. While the button is disabled, Enter finds
    // nothing.
    m_fnd->setDefault(true);
    m_fnd->setEnabled(false);
    // Enables Find Next only while there is text, so a find message from the button never arrives
    // with an empty search string.
    connect(m_txt, &QLineEdit::textChanged, this, [this](const QString& t) { m_fnd->setEnabled(!t.isEmpty()); });
    connect(m_fnd, &QPushButton::clicked, this, &CGrdFndDlg::FndMsg);
    connect(cncl, &QPushButton::clicked, this, &QDialog::reject);
}

QString CGrdFndDlg::Txt() const { return m_txt->text(); }
bool CGrdFndDlg::MtchCase() const { return m_case->isChecked(); }
bool CGrdFndDlg::EntrCell() const { return m_entr->isChecked(); }
bool CGrdFndDlg::Dwn() const { return m_dwn->isChecked(); }

void CGrdFndDlg::done(int r)
{
    QDialog::done(r);
    // The flag is set before the signal goes out, so a receiver of FndMsg already sees IsClsng
    // true and can drop its reference to the dialog instead of searching.
    m_clsng = true;
    emit FndMsg();
}
