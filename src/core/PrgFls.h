#pragma once
// What the commands of the menus, buttons and keys open from the program folder: the help
// file and its topic pages, the demo, the Live Update program and the sample resumes. One
// rule for every window: a command whose file or program is not there is greyed (or, where
// nothing can be greyed, as for F1, says so in a box) and never does nothing silently.
#include <QString>

class QWidget;

namespace PrgFls {

inline constexpr char kMnHlpFl[] = "Talentra.chm";
// The Live Update program: a program file of this name beside the program.
inline constexpr char kLvUpd[] = "liveupdate";
inline constexpr char kSmplRtf[] = "Samples/Sample Resume One.rtf";
inline constexpr char kSmplHtm[] = "Samples/Harold Brennick Sample.htm";
inline constexpr char kSmplDir[] = "Samples";
inline constexpr char kNoHlpTxt[] = "No help is installed: \"Talentra.chm\" is not in the program folder.";

// What the help of `hlpFl` in `folder` opens for `topic` ("::/page.htm": the page of the
// folder named after the help file, "Talentra/page.htm"; else the help file itself); "" when
// neither is there.
QString GtHlpTrgt(const QString& folder, const QString& hlpFl, const QString& topic);
// The same in the program folder.
QString GtHlpPth(const QString& hlpFl, const QString& topic = {});
bool IsMnHlpAvl();

// A file or folder under the program folder named by a relative path ('/' separators, no
// ".." part); "" when it is not there.
QString GtPth(const QString& rel);
// The demo of DEMO_FILE_NAME (a bare name in the program folder); "" when it is not there.
QString GtDmoPth();
// The Live Update program when it is a program file; "" otherwise.
QString GtLvUpdPth();

// Starts a program file; anything else opens in the desktop's own application. 1 on success.
int Opn(const QString& pth);
// The box that says there is no help, for the keys that ask for it.
void ShNoHlpBx(QWidget* owner);

}  // namespace PrgFls
