#pragma once
// The application-wide objects: each is made by the application object on its first
// request and deleted at shut-down (CTalentraApp).
class CUtls;
class CDriverFactory;
class CParserFactory;
class CGrddbFctry;
class CFtrMgr;
class CTlStrAcc;

CUtls* GtUtls();
CDriverFactory* GtDrvFctry();
CParserFactory* GtPrsrFctry();
CGrddbFctry* GtGrdDbFctryPtr();
CFtrMgr* GtFtrMgrPtr();
CTlStrAcc* GtTlStrAccPtr();

// Delete one object; the next request makes a new one.
void DelUtls();
void DelDrvFctry();
void DelTlStrAccPtr();
