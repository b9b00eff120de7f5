#pragma once
// What the option pages share beyond their base: their bitmaps and the message of a list
// file that could not be saved.
#include <QPixmap>
#include <QString>

// The bitmap resource (189 the hot-resume mark, 249 the preferred-location mark).
QPixmap OptBmp(int id);
// The message that refuses an Apply whose list file could not be written.
QString OptSvFldMsg(const QString& flNme);
