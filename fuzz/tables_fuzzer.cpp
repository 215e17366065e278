// The tables a user hands the command line: a card table (any bytes, as a spreadsheet or an
// editor may save them) made into each row's document for a fixed settings document, and a
// deployment record made into the report page. Byte 0 picks which; the rest is the file. A
// table is read whole or refused, never half; the page escapes every text, so no byte of the
// record may open a tag.

#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "setdoc/card_table.h"
#include "setdoc/deploy_log.h"
#include "setdoc/deploy_report.h"

namespace {

const SetDocJson& document()
{
    static const SetDocJson doc = SetDocJson::parse(R"({"model": "QOR-600-4G", "send": {"channel": "Email",
      "sender": {"server": "smtp.example.org", "port": 465, "address": "cam@example.org", "password": "pw"},
      "recipients": {"email1": "office@example.org"}}})");
    return doc;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Input in(data, size);
    const std::uint8_t which = in.byte();
    const std::string text(reinterpret_cast<const char*>(in.rest()), in.restSize());
    if (which % 2 == 0) {
        const S_CARD_TABLE table = setdoc::readCardTable(text, "cards.csv", document(), LocalClock{2026, 5, 6, 7, 8, 9, 0});
        if (!table.errors.empty())
            return 0;
        for (const S_CARD_TABLE::Row& row : table.rows) {
            const S_CARD_ROW made = setdoc::cardRow(table, row, document());
            if (made.number != row.number || !made.doc.is_object())
                std::abort();
        }
        return 0;
    }
    const S_DEPLOY_LOG log = setdoc::parseDeployLog(text, "deploy.csv");
    if (!log.error.empty() && !log.rows.empty())
        std::abort();
    const std::string page = setdoc::deployReportHtml(log, "deploy.csv", {});
    if (page.find("<script") != std::string::npos)
        std::abort();
    return 0;
}
