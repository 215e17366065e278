#pragma once
// JSON views of the two settings records, keyed by the record members.

#include <cstdint>
#include <nlohmann/json.hpp>

#include "setfile/menu_records.h"
#include "setfile/send_record.h"

struct RecordJsonOptions {
    bool revealPasswords = false;
};

namespace cli {

nlohmann::ordered_json menuRecordJson(const S_SET_MENU_DATA44& r);
nlohmann::ordered_json menuRecordJson(const S_SET_MENU_DATA60& r);
// clockZone is byte 13 as stored in the file (the load keeps only its Set Clock bits).
nlohmann::ordered_json menuRecordJson(const S_SET_MENU_DATA1& r, std::uint8_t clockZone);
nlohmann::ordered_json sendRecordJson(const S_SEND_SET& r, const RecordJsonOptions& options);

}  // namespace cli
