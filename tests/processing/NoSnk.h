#pragma once
// A run sink that takes every call and does nothing: for tests whose main window only has to be
// there for the hand-over to the main thread.
#include "processing/CRunSink.h"

#include <QString>

struct NoSnk : CRunSink {
    void OnGrbStrt() override {}
    void OnGrbCmplt() override {}
    void StPrgsFlTxt(const QString&) override {}
    void RfrshGrd(int) override {}
    QString GtFndCntTxt() override { return {}; }
    void StFndCntTxt(const QString&, int) override {}
    void UpdPrvNxtBtns() override {}
};
