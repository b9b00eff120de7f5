#include "PdfReader.h"

#include "PdfLayout.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <climits>
#include <memory>

namespace vzd {
namespace {

// Damaged files make the PDF library talk on stderr; the caller learns of them by the answer.
void quiet(const std::string&, void*) {}

// The smallest valid document: one empty page.
constexpr char kEmptyPdf[] =
    "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
    "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 3 3]>>endobj\nxref\n0 4\n0000000000 65535 f \n"
    "0000000009 00000 n \n0000000052 00000 n \n0000000101 00000 n \ntrailer<</Size 4/Root 1 0 R>>\nstartxref\n160\n"
    "%%EOF\n";

// The PDF library sets up its process-wide tables (fonts, encodings) when the first
// document opens and drops them when the last one closes, which alone costs more than
// reading a short resume. One small document held open keeps them between conversions.
void keepLibraryReady()
{
    static const std::unique_ptr<poppler::document> held(
        poppler::document::load_from_raw_data(kEmptyPdf, static_cast<int>(sizeof kEmptyPdf - 1)));
}

void appendUtf16(const poppler::ustring& s, std::u32string& out)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        out.push_back(c);
    }
}

}  // namespace

std::optional<TextDoc> readPdf(std::string_view bytes, Budget& budget)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    poppler::set_debug_error_function(quiet, nullptr);
    keepLibraryReady();
    std::unique_ptr<poppler::document> doc(
        poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
    if (!doc || doc->is_locked()) return std::nullopt;
    DocBuilder out(budget);
    PageLayout layout;
    const int pages = doc->pages();
    for (int i = 0; i < pages && !budget.exceeded(); ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        if (!page) continue;
        layout.clear();
        for (const poppler::text_box& box : page->text_list()) {
            const poppler::rectf r = box.bbox();
            std::u32string& text = layout.textBuffer();
            const std::size_t from = text.size();
            appendUtf16(box.text(), text);
            layout.addWord(r.left(), r.top(), r.right(), r.bottom(), from, box.has_space_after(), box.rotation() == 0);
        }
        layout.write(out);
    }
    return out.finish();
}

}  // namespace vzd
