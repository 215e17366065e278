/*
 * Scans left to right and stops at a zero byte; a full stop counts only once an at sign came
 * before it.
 */
#include "fields/email_address.h"

bool fields::isValidEmailAddress(std::string_view text)
{
    bool atSeen = false;
    for (char c : text) {
        if (c == '\0')
            break;
        if (c == '@')
            atSeen = true;
        else if (c == '.' && atSeen)
            return true;
    }
    return false;
}
