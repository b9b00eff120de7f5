// The address-format library's entry points. The program calls them on its user-interface
// thread; the options and the page are kept under one lock all the same.
#include "AddressFormat.h"

#include "FieldFormatter.h"
#include "FormatSettings.h"
#include "OptionsPage.h"
#include "platform/Win1252.h"

#include <QApplication>
#include <QPointer>
#include <mutex>

using namespace AddressFormat;

namespace {

struct LibraryState {
    std::mutex mutex;
    Options options;
    QPointer<OptionsPage> page;
    int callMode = AFM_MODE_FORMAT;
};
LibraryState& lib()
{
    static LibraryState s;
    return s;
}

// Returns a copy taken under the lock, so formatting works on a snapshot without holding the
// mutex.
Options currentOptions()
{
    LibraryState& s = lib();
    const std::lock_guard lock(s.mutex);
    return s.options;
}

// The file is read before the lock is taken; only the swap of the options is guarded.
void reload()
{
    const Options o = FormatSettings::load();
    LibraryState& s = lib();
    const std::lock_guard lock(s.mutex);
    s.options = o;
}

bool validBuffer(const char* buffer, int size) { return buffer && size > 0; }

}  // namespace

extern "C" int FrInit(int)
{
    reload();
    return 1;
}

extern "C" int FrGetPage(void** page, int)
{
    // qobject_cast fails for a plain QCoreApplication or none, so a page is only made where
    // widgets can exist. The page has no parent; the QPointer nulls itself if the widget is
    // destroyed elsewhere, and only the latest page is remembered for FrFreePage.
    if (!page || !qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
    auto* p = new OptionsPage;
    LibraryState& s = lib();
    const std::lock_guard lock(s.mutex);
    s.page = p;
    *page = p;
    return 1;
}

extern "C" int FrFreePage(void** page, int)
{
    if (!page || !*page) return 0;
    LibraryState& s = lib();
    const std::lock_guard lock(s.mutex);
    // Any pointer but the remembered page is refused, such as a page already freed.
    if (s.page.isNull() || static_cast<QWidget*>(s.page.data()) != *page) return 0;
    delete s.page.data();
    *page = nullptr;
    return 1;
}

extern "C" int FrSetCallMode(int mode, int)
{
    // Entering format mode re-reads the file, so changes the options page wrote apply to the next
    // row.
    if (mode == AFM_MODE_FORMAT) reload();
    LibraryState& s = lib();
    const std::lock_guard lock(s.mutex);
    s.callMode = mode;
    return 1;
}

extern "C" int FrSetDirectory(const char* folder, int)
{
    if (!folder || !*folder) return 0;
    FormatSettings::setFolder(Win1252::fromCString(folder));
    reload();
    return 1;
}

extern "C" int FrFormatField(int fieldId, char* buffer, int size, int)
{
    const FieldKind kind = kindOf(fieldId);
    if (!validBuffer(buffer, size) || kind == FieldKind::None) return 0;
    // Forces a terminator inside the buffer first, so an unterminated caller text is read only up
    // to size-1 bytes.
    buffer[size - 1] = '\0';
    const QString out = formatField(kind, Win1252::fromCString(buffer), currentOptions());
    Win1252::toBuffer(out, buffer, static_cast<std::size_t>(size));
    return 1;
}

extern "C" int FrFormatEmail(int, char* email, const char* firstName, const char* lastName, int size, int)
{
    if (!validBuffer(email, size)) return AFM_EMAIL_INVALID;
    email[size - 1] = '\0';
    const EmailResult r = formatEmail(Win1252::fromCString(email), Win1252::fromCString(firstName),
                                      Win1252::fromCString(lastName), currentOptions());
    Win1252::toBuffer(r.text, email, static_cast<std::size_t>(size));
    return r.answer;
}
