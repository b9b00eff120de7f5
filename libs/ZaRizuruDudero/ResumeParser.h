#pragma once
// The resume parser proper: tells resumes from other documents and finds the contact
// fields of a resume. Works on Windows-1252 text; keeps no state between calls.
#include "ResumeText.h"

#include <array>
#include <string>
#include <string_view>

namespace zrd {

// Field selectors of the library's field query.
enum Field : int {
    FirstName = 0,
    LastName = 1,
    Address1 = 2,
    Address2 = 3,
    City = 4,
    State = 5,
    Zip = 6,
    Phone = 7,
    Phone2 = 8,
    Fax = 9,
    Mobile = 10,
    Pager = 11,
    Email = 12,
    Email2 = 13,
    Web = 14,
    Experience = 15,
    Country = 17,
};
inline constexpr int kFieldCount = 18;

struct ParsedResume {
    std::array<std::string, kFieldCount> fields;

    const std::string& operator[](Field f) const { return fields[static_cast<std::size_t>(f)]; }
    std::string& operator[](Field f) { return fields[static_cast<std::size_t>(f)]; }
};

// The month that "Present" in a date range stands for.
struct YearMonth {
    int year = 0;
    int month = 0;
};
YearMonth currentYearMonth();

// fileTitle: the name of the source file without its folder and extension, "" when unknown;
// a file named after the candidate backs the name found in the text.
ParsedResume parseResume(const ResumeText& text, YearMonth today, std::string_view fileTitle = {});
ParsedResume parseResume(std::string_view text, YearMonth today, std::string_view fileTitle = {});

struct Detection {
    bool resume = false;
    int score = 0;
};
Detection detectResume(const ResumeText& text);
Detection detectResume(std::string_view text);

// A name written in an e-mail subject such as "Resume - Jane Doe" or "Application from
// Jane Doe"; false when the subject names nobody.
bool nameFromSubject(std::string_view subject, std::string& first, std::string& last);

}  // namespace zrd
