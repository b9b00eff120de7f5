#include "CEmlHldr.h"

int PrcEmlMsg(LPARAM lParam, const CEmlTkr& take)
{
    if (!lParam) return 1;
    TlEpnEml* eml = nullptr;
    reinterpret_cast<const CEmlHldr*>(lParam)->GtEml(eml);
    if (!eml || !take) return 1;
    // Copies: the driver frees its object once the message returns.
    const QString hdr = eml->header;
    const QString body = eml->body;
    const QStringList atts = eml->attachments;
    if (!body.isEmpty() || !atts.isEmpty()) take(hdr, body, atts);
    return 1;
}
