/*
 * Forwards an icon resource number to the icon table's lookup.
 */
#include "CRsIcn.h"

#include "IcnTbl.h"

QIcon CRsIcn::Gt(int res) { return IcnTbl::Icn(res); }
