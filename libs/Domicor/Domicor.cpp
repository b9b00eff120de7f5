/*
 * Holds one address per thread and checks it. ordinal_1 fills components, ordinal_2 runs verify,
 * which rewrites the components in place, and ordinal_3 reads them back, so callers set, verify,
 * then read.
 */
#include "Domicor.h"

#include "UsPostal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

using Address = std::array<std::string, DMC_COMPONENTS>;

Address& address()
{
    // thread_local gives each calling thread its own components, which persist between calls until
    // set again.
    thread_local Address a;
    return a;
}

// Index 1 has no component and is refused like an out-of-range index.
bool validIndex(int component) { return component >= 0 && component < DMC_COMPONENTS && component != 1; }

std::string squeezeStreet(const std::string& street)
{
    // Only the first separator byte splits the lines; any later one stays inside the second line.
    const std::size_t sep = street.find(DMC_STREET_SEPARATOR);
    if (sep == std::string::npos) return UsPostal::squeezeBlanks(street);
    return UsPostal::squeezeBlanks(street.substr(0, sep)) + DMC_STREET_SEPARATOR +
           UsPostal::squeezeBlanks(street.substr(sep + 1));
}

int verify(Address& a)
{
    for (int i : {DMC_THIRD, DMC_CITY, DMC_STATE, DMC_ZIP}) a[i] = UsPostal::squeezeBlanks(a[i]);
    a[DMC_STREET] = squeezeStreet(a[DMC_STREET]);

    std::string& state = a[DMC_STATE];
    std::string& zip = a[DMC_ZIP];
    // Blanks are squeezed before this test, so a state of only spaces counts as empty.
    if (state.empty() && zip.empty()) return DMC_REJECTED;
    if (!state.empty()) {
        const std::string code = UsPostal::stateCode(state);
        if (code.empty()) return DMC_REJECTED;
        // Components are corrected as each check passes, so a rejected address may already hold a
        // corrected state or ZIP.
        state = code;
    }
    if (!zip.empty()) {
        const std::string normal = UsPostal::normaliseZip(zip);
        if (normal.empty()) return DMC_REJECTED;
        zip = normal;
        if (state.empty()) {
            state = UsPostal::stateOfZip(zip);
            if (state.empty()) return DMC_REJECTED;
        } else if (!UsPostal::zipFitsState(zip, state)) {
            return DMC_REJECTED;
        }
    }
    return DMC_ACCEPTED;
}

}  // namespace

extern "C" DMC_EXPORT int ordinal_1(int component, const char* text)
{
    if (!validIndex(component)) return 0;
    address()[static_cast<std::size_t>(component)] = text ? text : "";
    return 1;
}

extern "C" DMC_EXPORT int ordinal_2(void) { return verify(address()); }

extern "C" DMC_EXPORT int ordinal_3(int component, char* buffer, int size)
{
    if (!validIndex(component) || !buffer || size <= 0) return 0;
    const std::string& text = address()[static_cast<std::size_t>(component)];
    // Cuts to size-1 bytes so the terminator fits; size 1 gives an empty string.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return 1;
}
