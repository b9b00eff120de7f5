#include "PdfReader.h"

#include "Cp1252.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <climits>
#include <memory>

namespace vzd {
namespace {
// Damaged files make the PDF library talk on stderr; the caller learns of them by the answer.
void quiet(const std::string&, void*) {}
}  // namespace

std::optional<TextDoc> readPdf(std::string_view bytes)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    poppler::set_debug_error_function(quiet, nullptr);
    std::unique_ptr<poppler::document> doc(
        poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
    if (!doc || doc->is_locked()) return std::nullopt;
    DocBuilder out;
    const int pages = doc->pages();
    for (int i = 0; i < pages; ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        if (!page) continue;
        const poppler::byte_array utf8 = page->text().to_utf8();
        const std::u32string t = fromUtf8(std::string_view(utf8.data(), utf8.size()));
        for (char32_t c : t) {
            if (c == U'\n') {
                out.endPara();
            } else if (c == U'\f') {
                out.breakIfOpen();
            } else if (c != U'\r') {
                out.put(c);
            }
        }
        out.breakIfOpen();
    }
    return out.finish();
}

}  // namespace vzd
