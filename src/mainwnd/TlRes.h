#pragma once
// The tool window's resources (res/TlRes.qrc). They live in a static library, so the first
// user registers them: every class of this folder that loads a picture calls this first.
#include <QPixmap>

void InitTlRes();
// A button image of a toolbar resource, magenta made transparent; null when there is none.
QPixmap TlbrImg(int tlbrRes, int cmdId);
