#pragma once
// The mail library of the build as the program loads it, with its entry points.
#include "SendMail/SendMail.h"
#include "platform/DynLib.h"

#include <QString>
#include <gtest/gtest.h>

class SendMailLib : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lib.loadFile(DynLib::fileFor(QStringLiteral("SendMail.dll"), QStringLiteral(TL_PROGRAM_DIR))))
            << lib.errorText().toStdString();
        dta = lib.function<GetMailDataFn>("GetMailData");
        crt = lib.function<CreateMailFn>("CreateMail");
        tk = lib.function<TakeMailStatusFn>("TakeMailStatus");
        ASSERT_TRUE(dta && crt && tk);
    }

    DynLib lib;
    GetMailDataFn dta = nullptr;
    CreateMailFn crt = nullptr;
    TakeMailStatusFn tk = nullptr;
};
