#pragma once
// The application-wide objects: each is made on its first request and deleted at shut-down,
// the ones of the current application object (CTlAppBs). The objects of the stores and of the
// business logic have their accessors in their own layers (stores/StrObjs.h).
class CUtls;
class CDriverFactory;
class CParserFactory;
class CGrddbFctry;
class CFtrMgr;
class CBusLgc;
class CTlStrAcc;

CUtls* GtUtls();
CDriverFactory* GtDrvFctry();
CParserFactory* GtPrsrFctry();

// Delete one object; the next request makes a new one.
void DelUtls();
void DelDrvFctry();

// The slot of each object, in the order of deletion: every object may still use the utility
// object while it goes, so that one goes last.
enum class AppObj : int { DrvFctry, PrsrFctry, GrddbFctry, FtrMgr, BusLgc, TlStrAcc, Utls, kCnt };

template <class T>
inline constexpr AppObj kAppObjOf = AppObj::kCnt;
template <> inline constexpr AppObj kAppObjOf<CUtls> = AppObj::Utls;
template <> inline constexpr AppObj kAppObjOf<CDriverFactory> = AppObj::DrvFctry;
template <> inline constexpr AppObj kAppObjOf<CParserFactory> = AppObj::PrsrFctry;
template <> inline constexpr AppObj kAppObjOf<CGrddbFctry> = AppObj::GrddbFctry;
template <> inline constexpr AppObj kAppObjOf<CFtrMgr> = AppObj::FtrMgr;
template <> inline constexpr AppObj kAppObjOf<CBusLgc> = AppObj::BusLgc;
template <> inline constexpr AppObj kAppObjOf<CTlStrAcc> = AppObj::TlStrAcc;
