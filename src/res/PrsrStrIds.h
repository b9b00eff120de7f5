#pragma once
// String-table entries naming the document libraries the parser factory creates stores for.

namespace PrsrStrIds {
inline constexpr int IDS_FLDEX_DLL = 61449;
inline constexpr int IDS_RESPARSER_DLL = 61447;
inline constexpr int IDS_CONVERTOR_DLL = 61448;

inline constexpr const char* FLDEX_DLL = "Fieldex.dll";
inline constexpr const char* RESPARSER_DLL = "ZaRizuruDudero.dll";
inline constexpr const char* CONVERTOR_DLL = "VeZudidedir.dll";

// The text of one of the entries above; "" for any other id.
constexpr const char* GtStr(int id)
{
    switch (id) {
    case IDS_FLDEX_DLL: return FLDEX_DLL;
    case IDS_RESPARSER_DLL: return RESPARSER_DLL;
    case IDS_CONVERTOR_DLL: return CONVERTOR_DLL;
    default: return "";
    }
}
}  // namespace PrsrStrIds
