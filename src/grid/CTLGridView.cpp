#include "CTLGridView.h"

#include "core/CTalentraApp.h"
#include "res/DlgIds.h"

CTLGridView::CTLGridView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CTLGridView"));
    setProperty("dlgId", DlgIds::IDD_TLGRIDVIEW);
    TlApp()->StGrdVw(this);
}

CTLGridView::~CTLGridView()
{
    if (TlApp()->GtGrdVw() == this) TlApp()->StGrdVw(nullptr);
}
