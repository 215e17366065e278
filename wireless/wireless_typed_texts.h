#pragma once
// Texts the user typed into the wireless page's fields since the page opened or Next Page
// stored them. A change of send channel shows them again instead of the record's texts, so
// switching the channel away and back throws nothing away. The FTP group's fields, which the
// cloud channel re-uses under other labels, keep one text per labelling.

#include <map>
#include <string>
#include <utility>

#include "wireless/wireless_page_controls.h"

class WirelessTypedTexts {
public:
    // The user typed text into field under the FTP group labelling (FTP_EDIT_USE_*); the
    // labelling counts only for the fields the cloud channel re-uses.
    void typed(WirelessControl field, int labelling, std::string text);
    // What the user typed into field under labelling, or nullptr.
    const std::string* find(WirelessControl field, int labelling) const;
    // The field shows something else now (a preset, the record): its typed texts are gone.
    void forget(WirelessControl field);
    void clear() { m_texts.clear(); }

private:
    static std::pair<WirelessControl, int> key(WirelessControl field, int labelling);
    std::map<std::pair<WirelessControl, int>, std::string> m_texts;
};
