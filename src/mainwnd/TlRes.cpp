/*
 * Registers the tool window's resources once, then loads toolbar button images by resource and
 * command id.
 */
#include "TlRes.h"

#include "controls/CBmpStc.h"

static void rgstr() { Q_INIT_RESOURCE(TlRes); }

void InitTlRes()
{
    static const bool once = (rgstr(), true);
    (void)once;
}

QPixmap TlbrImg(int tlbrRes, int cmdId)
{
    InitTlRes();
    return CBmpStc::LdTrnsprnt(QStringLiteral(":/tlbr/%1/%2").arg(tlbrRes).arg(cmdId));
}
