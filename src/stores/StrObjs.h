#pragma once
// The application-wide objects of the stores, those of the current application object
// (core/CTlAppBs.h): each made on its first request and deleted at shut-down.
class CGrddbFctry;
class CFtrMgr;
class CTlStrAcc;

CGrddbFctry* GtGrdDbFctryPtr();
CFtrMgr* GtFtrMgrPtr();
CTlStrAcc* GtTlStrAccPtr();

// Deletes the store object; the next request makes a new one.
void DelTlStrAccPtr();
