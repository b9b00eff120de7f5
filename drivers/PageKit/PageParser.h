#pragma once
// What a sample page-parser driver adds to the page kit: its names, its capability and its
// parse of one page file. The kit exports the entry points and keeps the callbacks the
// program registered; the parse runs on the program's driver thread.
#include "core/plugins/DrvApi.h"

#include <QString>

class PageParser {
public:
    virtual ~PageParser() = default;
    // The text that identifies the site in a browser window's title (a bulk parser's pages are
    // found by it).
    virtual const char* title() const = 0;
    // The display name; a per-page parser's pages are found by it in a browser window's title.
    virtual const char* linkName() const = 0;
    // The page addresses of the site, as a pattern.
    virtual const char* urlPattern() const = 0;
    virtual int capability() const = 0;
    // Parses the page file, handing the records to the callbacks; 1 when it read a page.
    virtual int parse(const QString& path) = 0;
    // The resume of the current record (kept until the next parse); 0 when none.
    virtual int resume(const char** html, const char** text)
    {
        *html = nullptr;
        *text = nullptr;
        return 0;
    }
};

// The driver's parser, defined by each driver.
PageParser& pageParser();

namespace pagekit {
// Stop asked for (ppdAbortAll), reset when a parse starts.
bool aborted();
// Sends a status text; false when the program refused it (Stop).
bool status(const QString& text, int code);
TlPpdAddrCb addressCallback();
TlPpdSvAddrCb saveAddressCallback();
TlPpdBlkAddrCb bulkCallback();
// The options word of the run (ppdSetPpdOptions).
int options();
}  // namespace pagekit
