#pragma once
// The one e-mail address rule of the wireless pages: an address is accepted when a full stop
// follows an earlier at sign. Nothing else is required; an empty text is rejected.

#include <cstddef>
#include <string_view>

namespace fields {

bool isValidEmailAddress(std::string_view text);

// The same for a record text field, read up to its terminating zero and never past its end.
template <std::size_t N>
bool isValidEmailAddress(const char (&field)[N])
{
    std::size_t n = 0;
    while (n < N && field[n] != '\0')
        ++n;
    return isValidEmailAddress(std::string_view(field, n));
}

}  // namespace fields
