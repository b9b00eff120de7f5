/*
 * Hands out the stores' shared objects, each fetched by its type from the current application
 * object.
 */
#include "StrObjs.h"

#include "CFtrMgr.h"
#include "CGrddbFctry.h"
#include "CTlStrAcc.h"
#include "core/CTlAppBs.h"

CGrddbFctry* GtGrdDbFctryPtr() { return TlAppBs()->GtObj<CGrddbFctry>(); }
CFtrMgr* GtFtrMgrPtr() { return TlAppBs()->GtObj<CFtrMgr>(); }
CTlStrAcc* GtTlStrAccPtr() { return TlAppBs()->GtObj<CTlStrAcc>(); }
// Deletes by the object's slot in the application object, where the getters above ask by type.
void DelTlStrAccPtr() { TlAppBs()->DelObj(AppObj::TlStrAcc); }
