#pragma once
// The finders the parser is made of, each working on the prepared text.
#include "ResumeParser.h"
#include "ResumeText.h"
#include "WordLists.h"

#include <optional>
#include <string>
#include <vector>

namespace zrd {

struct EmailHit {
    std::string address;
    std::size_t offset = 0;
};
std::vector<EmailHit> findEmails(const ResumeText& text);

enum class PhoneKind { General, Home, Work, Mobile, Fax, Pager };
struct PhoneHit {
    std::string written;
    std::string digits;
    std::size_t offset = 0;
    PhoneKind kind = PhoneKind::General;
};
std::vector<PhoneHit> findPhones(const ResumeText& text);

std::string findWeb(const ResumeText& text);

struct AddressHit {
    std::string line1, line2, city, state, zip, country;
    std::size_t line = 0;
};
std::optional<AddressHit> findAddress(const ResumeText& text);

struct NameHit {
    std::string first, last;
    std::size_t line = 0;
    std::string middle;  // the words between them, as written ("Carlos" of Juan Carlos Ruiz)
};
// What the name finder weighs its candidates against, found once for the whole parse.
struct NameSources {
    const std::vector<EmailHit>& emails;
    const std::vector<PhoneHit>& phones;
    const std::vector<Section>& sections;  // of every line
    std::string_view fileTitle;            // the source file's name without folder and extension
};
std::optional<NameHit> findName(const ResumeText& text, const NameSources& src);
// Splits a cleaned name text ("Jane Q. Doe, PMP", "DOE, JANE") into first and last name.
std::optional<NameHit> splitName(std::string_view text);

// The section each line belongs to, from the headings above it.
std::vector<Section> sectionsOf(const ResumeText& text);

struct DateRange {
    int from = 0;  // months since year 0
    int to = 0;
    std::size_t line = 0;
};
std::vector<DateRange> findDateRanges(const ResumeText& text, YearMonth today);
// Whole years of experience: stated in the text, else summed from the work history.
int yearsOfExperience(const ResumeText& text, const std::vector<Section>& sections,
                      const std::vector<DateRange>& ranges);

}  // namespace zrd
