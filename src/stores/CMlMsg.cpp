/*
 * Empties every field of a message, so a store read (GtMsg calls this first) keeps nothing from an
 * earlier message.
 */
#include "CMlMsg.h"

void CMlMsg::Rst()
{
    m_Hdr = QStringLiteral("");
    m_Bdy = QStringLiteral("");
    m_Nts = QStringLiteral("");
    m_nStrdLen = 0;
    m_nInt2 = 0;
    m_nInt3 = 0;
    m_Attchs.clear();
}
