#pragma once
// What the e-mail callback sends to the data window with each e-mail: the driver's e-mail
// object, valid only while the receiver handles the message.
#include "DrvApi.h"

#include "platform/WinMsg.h"

#include <QString>
#include <QStringList>
#include <functional>

class CEmlHldr {
public:
    explicit CEmlHldr(TlEpnEml* eml) : m_pEml(eml) {}
    // Gives the e-mail object to the receiver; 1.
    int GtEml(TlEpnEml*& eml) const
    {
        eml = m_pEml;
        return 1;
    }

private:
    TlEpnEml* m_pEml;
};

// The data window's handling of one e-mail message (lParam of the message): the end
// marker (0) answers 1 at once; an e-mail whose body is not empty or that has attachments
// is handed to take (header, body, attachment paths) before the message returns, so the
// driver's object is still valid. 1.
using CEmlTkr = std::function<int(const QString& hdr, const QString& body, const QStringList& atts)>;
int PrcEmlMsg(LPARAM lParam, const CEmlTkr& take);
