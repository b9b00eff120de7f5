#include "CTLGridView.h"

#include "res/DlgIds.h"

CTLGridView::CTLGridView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CTLGridView"));
    setProperty("dlgId", DlgIds::IDD_TLGRIDVIEW);
}

CTLGridView::~CTLGridView() = default;
