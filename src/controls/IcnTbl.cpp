#include "IcnTbl.h"

#include <QFileInfo>
#include <QStandardPaths>


#include <algorithm>
#include <array>

static void InitIcnRsrcs() { Q_INIT_RESOURCE(IcnTbl); }

namespace IcnTbl {
namespace {

// Command ids whose picture the bars take from the command itself, then the bitmap ids the
// commands and windows name. Within one bar or menu no two commands share a name.
constexpr std::array kTbl{
    Entry{128, "talentra"},                // the program's icon
    // Bitmaps of the menus, the grid's pop-up menu, the tool window's and tray's menus.
    Entry{165, "folder"},                  // the system folders (destination lists)
    Entry{176, "configure"},               // Options (Standard bar)
    Entry{191, "edit-select-all"},         // Select All
    Entry{196, "rating"},                  // Hot Resumes (options sheet)
    Entry{197, "configure-shortcuts"},     // Setup Status/ Job Categories (options sheet)
    Entry{198, "preferences-other"},       // Miscellaneous (options sheet)
    Entry{199, "mark-location"},           // Preferred State/City/Zip (options sheet)
    Entry{202, "edit-find"},               // Find in Grid
    Entry{207, "system-search"},           // Search
    Entry{218, "internet-services"},       // Google View
    Entry{222, "view-pages-overview"},     // Snippet View
    Entry{224, "edit-comment"},            // Add Comments
    Entry{226, "dialog-cancel"},           // Reject
    Entry{228, "view-hidden"},             // Never Show
    Entry{230, "document-send"},           // Transfer
    Entry{235, "text-plain"},              // Text View
    Entry{241, "view-list-text"},          // preview header: Text View
    Entry{242, "edit-comment"},            // preview header: Comments
    Entry{244, "view-pages-overview"},     // preview header: Snippet View
    Entry{245, "dialog-cancel"},           // preview header: Reject
    Entry{246, "view-hidden"},             // preview header: Never Show
    Entry{247, "mail-forward"},            // preview header: Transfer (apart from the Standard bar's)
    Entry{248, "internet-services"},       // preview header: Google View
    Entry{250, "view-left-close"},         // preview header: Hide Grid
    Entry{251, "document-edit"},           // preview header: Comments while their window is open
    Entry{255, "edit-copy"},               // Copy
    Entry{259, "view-left-new"},           // preview header: Show Grid
    Entry{267, "talentra-dropdown"},       // preview header: the view-mode menu
    Entry{278, "document-properties"},     // Document Setup (options sheet)
    Entry{284, "document-preview"},        // View Resume
    Entry{294, "text-x-generic"},          // preview header: Original View of a text file
    Entry{295, "application-msword"},      // preview header: Original View of a word-processor file
    Entry{296, "text-html"},               // preview header: Original View in the browser
    Entry{297, "text-x-generic"},          // Original View of a text file
    Entry{298, "application-msword"},      // Original View of a word-processor file
    Entry{299, "x-office-document"},       // Original View
    Entry{312, "go-down"},                 // preview header: View Next Resume
    Entry{314, "go-up"},                   // preview header: View Previous Resume
    Entry{315, "format-text-bold"},        // Format Option (options sheet)
    Entry{323, "list-add"},                // Add / Remove Destination Options (options sheet)
    Entry{327, "mail-mark-task"},          // Verify Address
    Entry{328, "checkbox"},                // Check All
    Entry{329, "folder-network"},          // Destination Setup (options sheet)
    Entry{331, "tools-report-bug"},        // Report as Bug
    Entry{333, "mail-send"},               // Send Email
    Entry{334, "edit-clear-list"},         // UnCheck All
    Entry{335, "edit-delete"},             // Delete selected Resume(s)
    Entry{336, "applications-internet"},   // Original View in the other browser
    Entry{337, "applications-internet"},   // preview header: Original View in the other browser
    Entry{339, "help-about"},              // About
    Entry{340, "media-playback-start"},    // Demo
    Entry{341, "window-close"},            // Hide Comments
    Entry{342, "help-contents"},           // Help
    Entry{343, "download"},                // Live Update
    Entry{344, "configure"},               // Options (menus)
    Entry{345, "application-exit"},        // Exit
    Entry{346, "configure-toolbars"},      // Show Toolbar
    Entry{351, "text-html"},               // HTML sample
    Entry{352, "trash-empty"},             // Delete saved result(s)
    Entry{353, "list-add"},                // More samples
    Entry{354, "document-new"},            // New
    Entry{355, "folder-open"},             // Open Destination
    Entry{357, "application-rtf"},         // RTF sample
    Entry{358, "view-list-details"},       // Show Grid
    Entry{362, "view-right-new"},          // Show Snip
    Entry{363, "view-right-close"},        // Hide Snip
    Entry{364, "view-list-icons"},         // Show Grid (the grid pane hidden)
    Entry{365, "view-list-details"},       // Hide Grid (the grid pane shown)
    Entry{371, "checkmark"},               // Check Selected
    Entry{372, "edit-select-none"},        // UnCheck Selected
    Entry{373, "view-split-left-right"},   // Vertical
    Entry{374, "view-split-top-bottom"},   // Horizontal
    Entry{383, "talentra-chevron"},        // the preview header bar's chevron
    Entry{385, "document-import"},         // Import
    Entry{386, "document-export"},         // Export
    // Commands of the Standard and Header bars and the File menu with no bitmap of their own.
    Entry{32831, "go-previous"},           // Back
    Entry{32832, "go-next"},               // Forward
    Entry{32833, "process-stop"},          // Stop
    Entry{32834, "document-save"},         // Save
    Entry{32835, "document-save-as"},      // Save As
    Entry{32836, "document-open"},         // Open
    Entry{32837, "help-contents"},         // Help
    Entry{32902, "view-list-details"},     // Hide Grid
    Entry{32932, "talentra-logo"},         // the logo bar's home page button
};
static_assert(std::is_sorted(kTbl.begin(), kTbl.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; }));

}  // namespace

std::span<const Entry> Entries() { return kTbl; }

QString Nme(int id)
{
    const auto it = std::lower_bound(kTbl.begin(), kTbl.end(), id, [](const Entry& e, int v) { return e.id < v; });
    return it != kTbl.end() && it->id == id ? QString::fromLatin1(it->nme) : QString();
}

void InstFllbck()
{
    // Themes are searched where the freedesktop rules put them, also on platforms that name
    // no folders (Qt's offscreen platform knows only its resources).
    QStringList pths = QIcon::themeSearchPaths();
    bool add = false;
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icns = d + QStringLiteral("/icons");
        if (!pths.contains(icns) && QFileInfo(icns).isDir()) {
            pths << icns;
            add = true;
        }
    }
    if (add) QIcon::setThemeSearchPaths(pths);
    // A desktop theme that is not installed gives no pictures at all, not even the fallback's:
    // the fallback stands in for it.
    const QString thm = QIcon::themeName();
    if (thm.isEmpty() || std::none_of(pths.begin(), pths.end(), [&](const QString& p) {
            return QFileInfo::exists(p + QLatin1Char('/') + thm + QStringLiteral("/index.theme"));
        }))
        QIcon::setThemeName(QString::fromLatin1(kFllbckThm));
    static const bool done = [] {
        InitIcnRsrcs();
        // The desktop's own theme goes first; what it lacks comes from the installed fallback.
        QIcon::setFallbackThemeName(QString::fromLatin1(kFllbckThm));
        return true;
    }();
    (void)done;
}

QIcon Icn(int id)
{
    const QString nme = Nme(id);
    if (nme.isEmpty()) return {};
    InstFllbck();
    // Our own pictures are files, not theme entries: the theme never overrides them.
    if (nme == QLatin1String("talentra") || nme.startsWith(QLatin1String("talentra-"))) return QIcon(QStringLiteral("%1/%2.svg").arg(QLatin1String(kOwnPth), nme));
    return QIcon::fromTheme(nme);
}

QIcon PrgIcn() { return Icn(kPrgIcnId); }

QIcon LgoIcn() { return Icn(32932); }

}  // namespace IcnTbl
