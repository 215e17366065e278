#pragma once
// Built-in mobile-network presets: countries, their operators, and each operator's data and
// MMS settings. The country and operator indexes are stored in CFG.BIN, so the order of the
// tables is part of the file format.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "catalogue/ui_string_set.h"
#include "setfile/send_record.h"

inline constexpr int OPERATOR_COUNTRY_COUNT = 43;  // index 43 is "Others" (manual input)
inline constexpr int OPERATORS_PER_COUNTRY = 10;
inline constexpr int OPERATOR_COUNTRY_DEFAULT = 0;  // the defaults' country (China)
inline constexpr int OPERATOR_LIST_LANGUAGES = 2;  // indexed by the interface language

struct S_OPERATOR_LIST {
    std::uint32_t count;  // operators offered, 1..10
    std::string_view names[OPERATORS_PER_COUNTRY];
};

struct S_NET_PRESET {
    std::string_view apn;
    std::string_view account;
    std::string_view password;
};

// In the order of the record's MMS fields.
struct S_MMS_PRESET {
    std::string_view url;
    std::string_view apn;
    std::string_view gateway;
    std::string_view port;
    std::string_view account;
    std::string_view password;
};

// The operator tables by the positions the record stores, built from one row per operator.
// [language][country]; the two languages differ only in China's operator names.
extern const std::array<std::array<S_OPERATOR_LIST, OPERATOR_COUNTRY_COUNT>, OPERATOR_LIST_LANGUAGES>
    kOperatorLists;
// [country][operator]; slots at and beyond a country's count are empty.
template <typename Preset>
using PresetTable = std::array<std::array<Preset, OPERATORS_PER_COUNTRY>, OPERATOR_COUNTRY_COUNT>;
extern const PresetTable<S_NET_PRESET> kNetPresets;
extern const PresetTable<S_MMS_PRESET> kMmsPresets;

namespace wireless {

// Display name of a country 0..42 in a language (0 Chinese, otherwise English); empty for
// any other index, "Others" included (the page shows that entry itself).
std::string_view countryName(std::uint8_t language, int country);
// The English name the list showed for a country before it was given in English
// ("Deutschland" for Germany); empty where the name never changed.
std::string_view countryFormerName(int country);
// The region part of a system locale name ("de_DE", "en-GB", "sr_Latn_RS", "de_DE.UTF-8"), as
// written; empty when the name has none ("C", "de").
std::string_view regionOfLocale(std::string_view locale);
// The country of the system's region (its locale name), or OPERATOR_COUNTRY_DEFAULT when the
// region is not in the list or the name has none.
int countryForLocale(std::string_view locale);
// Number of operators a country offers; 0 for an index out of range.
int operatorCount(int country);
// The names the operator selector lists, in order (its position is byOperator); empty for a
// country out of range.
std::span<const std::string_view> operatorNames(std::uint8_t language, int country);

// Copy the network preset (APN, account, password) of [country][operator] into record, each
// replacing its whole field. Indexes outside 0..42 / 0..9 leave the record unchanged.
void applyNetPreset(S_SEND_SET& record, int country, int op);
// Same for the six MMS texts.
void applyMmsPreset(S_SEND_SET& record, int country, int op);

}  // namespace wireless
