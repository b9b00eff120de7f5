#include "CTLPreviewView.h"

#include "res/CtrlIds.h"

#include <QVBoxLayout>
#include <QWebEngineView>

CTLPreviewView::CTLPreviewView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CTLPreviewView"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_pBrwsr = new QWebEngineView(this);
    m_pBrwsr->setObjectName(QStringLiteral("PreviewBrowser"));
    m_pBrwsr->setProperty("ctrlId", CtrlIds::IDC_PRVW_BRWSR);
    lay->addWidget(m_pBrwsr);
}

CTLPreviewView::~CTLPreviewView() = default;
