#pragma once
// The resume parser and the converter as the tests load them: from the program folder,
// through the platform loader, by ordinal.
#include "VeZudidedir/VeZudidedir.h"
#include "ZaRizuruDudero/ZaRizuruDudero.h"
#include "platform/DynLib.h"

#include <gtest/gtest.h>

#include <string>

namespace zrdtest {

struct ParserLib {
    DynLib lib;
    ZrdPrsFlFn prsFl = nullptr;
    ZrdPrsEmlFn prsEml = nullptr;
    ZrdGtFldFn gtFld = nullptr;
    ZrdIsRsmFlFn isRsmFl = nullptr;
    ZrdPrsTxtFn prsTxt = nullptr;
    ZrdIsRsmTxtFn isRsmTxt = nullptr;
    ZrdStTxtFn stTxt = nullptr;

    bool load()
    {
        if (!lib.load(QStringLiteral("ZaRizuruDudero.dll"))) return false;
        prsFl = lib.functionAt<ZrdPrsFlFn>(1);
        prsEml = lib.functionAt<ZrdPrsEmlFn>(2);
        gtFld = lib.functionAt<ZrdGtFldFn>(6);
        isRsmFl = lib.functionAt<ZrdIsRsmFlFn>(7);
        prsTxt = lib.functionAt<ZrdPrsTxtFn>(8);
        isRsmTxt = lib.functionAt<ZrdIsRsmTxtFn>(9);
        stTxt = lib.functionAt<ZrdStTxtFn>(10);
        return prsFl && prsEml && gtFld && isRsmFl && prsTxt && isRsmTxt && stTxt;
    }

    // One field of the calling thread's last parse, read into the program's 256-byte buffer.
    std::string field(int selector) const
    {
        char buf[256];
        buf[0] = 'x';
        gtFld(selector, buf, sizeof buf);
        return std::string(buf);
    }

    int parse(const std::string& text) const { return prsTxt(text.c_str(), static_cast<int>(text.size()), 1, 0); }
    int isResume(const std::string& text) const { return isRsmTxt(text.c_str(), 16, ""); }
};

struct ConverterLib {
    DynLib lib;
    VzdCnvrtFn cnvrt = nullptr;

    bool load()
    {
        if (!lib.load(QStringLiteral("VeZudidedir.dll"))) return false;
        if (auto init = lib.functionAt<VzdInitFn>(1)) init();
        cnvrt = lib.functionAt<VzdCnvrtFn>(3);
        return cnvrt != nullptr;
    }
};

}  // namespace zrdtest
