/*
 * Reads a CSV table of per-card settings and turns each row into a copy of the settings document.
 * readCardTable comes first: it takes the first row as column paths, finds the key column (folder
 * or card label) and tests every value column at once by putting a placeholder at its path in a
 * copy of the document and checking both documents. cardRow then uses that table for one row,
 * placing its cells at their paths and noting row errors such as extra cells, an empty key, a card
 * named twice or a bad flag. cardIssuePlace and rowOnlyIssues report a row document's check
 * results against the base document's.
 */
#include "setdoc/card_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "setdoc/set_doc_run.h"

namespace {

// How a cell's text becomes the value the document takes at its path; texts everywhere else.
enum class CellKind { Text, Flag, Number };

struct S_CELL_KIND_ROW {
    std::string_view path;
    CellKind kind;
};

// Only these three paths convert their cells; a path must match exactly and without a leading
// slash, which readCardTable strips before any lookup.
constexpr std::array<S_CELL_KIND_ROW, 3> kCellKinds = {{
    {"send/noRemoteCommand22", CellKind::Flag},
    {"send/sender/port", CellKind::Number},
    {"send/ftp/port", CellKind::Number},
}};

CellKind kindOf(std::string_view path)
{
    for (const S_CELL_KIND_ROW& row : kCellKinds)
        if (row.path == path)
            return row.kind;
    return CellKind::Text;
}

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string trimmed(std::string_view text)
{
    // Strips only spaces and tabs at both ends; "  a b\t" gives "a b", and text of blanks alone
    // gives empty.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

bool isPassword(std::string_view path)
{
    // Looks at the last segment only, case ignored: "send/ftp/FtpPassword" counts, "password/user"
    // does not. With no slash, npos + 1 wraps to 0 and the whole path is checked.
    const std::string last = lower(path.substr(path.find_last_of('/') + 1));
    return last.find("password") != std::string::npos;
}

std::vector<std::string> segmentsOf(std::string_view path)
{
    // Every slash splits, empty segments kept: "a//b" gives "a", "", "b", and an empty path gives
    // one empty segment.
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto slash = path.find('/', start);
        out.emplace_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            return out;
        start = slash + 1;
    }
}

// Puts value at path into doc, making the objects on the way; false when a value that is not an
// object stands on the way.
bool putAt(SetDocJson& doc, std::string_view path, SetDocJson value)
{
    SetDocJson* node = &doc;
    const std::vector<std::string> segments = segmentsOf(path);
    // Walks all segments but the last, making any missing object; the last segment is then set,
    // replacing a value already there.
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        if (!node->is_object())
            return false;
        auto it = node->find(segments[i]);
        if (it == node->end())
            node = &((*node)[segments[i]] = SetDocJson::object());
        else
            node = &*it;
    }
    if (!node->is_object())
        return false;
    (*node)[segments.back()] = std::move(value);
    return true;
}

std::size_t distance(std::string_view a, std::string_view b)
{
    // Edit distance with case ignored, kept in one row: row[j] holds the distance from a's first i
    // characters to b's first j, and diagonal keeps the previous row's row[j-1] before it is
    // overwritten. "prot" against "port" gives 2 (two substitutions).
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The keys an "unknown key" issue says its object takes ("unknown key; this object takes "a", "b"").
std::vector<std::string> keysTaken(const std::string& message)
{
    std::vector<std::string> keys;
    const auto list = message.find("takes ");
    // Quotes before "takes " are skipped; without "takes " the loop never runs. For the message
    // unknown key; this object takes "a", "b" it yields a and b.
    for (auto open = message.find('"', list); list != std::string::npos && open != std::string::npos;) {
        const auto close = message.find('"', open + 1);
        if (close == std::string::npos)
            break;
        keys.push_back(message.substr(open + 1, close - open - 1));
        open = message.find('"', close + 1);
    }
    return keys;
}

bool sameIssue(const S_SET_DOC_ISSUE& a, const S_SET_DOC_ISSUE& b)
{
    return a.path == b.path && a.message == b.message;
}

// Why the document cannot have a value at the column's path, from the issues a document with
// a value there has; empty when it can.
std::string columnProblem(const std::string& path, const SetDocIssues& issues, const SetDocIssues& docIssues)
{
    const std::string pointer = "/" + path;
    // Issues the base document already has are not the placeholder's doing, so they are passed
    // over.
    for (const S_SET_DOC_ISSUE& i : issues) {
        if (std::any_of(docIssues.begin(), docIssues.end(), [&](const S_SET_DOC_ISSUE& d) { return sameIssue(d, i); }))
            continue;
        // here: the issue sits at the column's own pointer; above: at an ancestor, as issue /send
        // for column send/ftp/port, since "/send/ftp/port" starts with "/send/".
        const bool here = i.path == pointer;
        const bool above = pointer.compare(0, i.path.size() + 1, i.path + "/") == 0;
        if (!here && !above)
            continue;
        if (i.message.rfind("unknown key", 0) == 0) {
            // depth is the index of the wrong segment. Issue /send/ftpp for column send/ftpp/port
            // gives depth 1, wrong "ftpp", where "/send"; with "ftp" the closest key the text
            // reads: the document has no "ftpp" in /send; the closest is "send/ftp/port".
            const std::vector<std::string> segments = segmentsOf(path);
            const std::size_t depth = segmentsOf(i.path.substr(1)).size() - 1;
            const std::string& wrong = segments[depth];
            std::string where = i.path.substr(0, i.path.find_last_of('/'));
            const std::vector<std::string> keys = keysTaken(i.message);
            if (keys.empty())
                return (where.empty() ? std::string("the document") : where) + " takes no keys";
            // On a tie the earlier key wins, as min_element keeps the first smallest.
            const auto best = std::min_element(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
                return distance(wrong, a) < distance(wrong, b);
            });
            std::string close = where.empty() ? *best : where.substr(1) + "/" + *best;
            for (std::size_t k = depth + 1; k < segments.size(); ++k)
                close += "/" + segments[k];
            return "the document has no \"" + wrong + "\"" + (where.empty() ? std::string() : " in " + where) +
                   "; the closest is \"" + close + "\"";
        }
        if (i.message.rfind("this camera model sends nothing", 0) == 0)
            return i.message;
        // Other complaints at the column's own path, such as about the placeholder's type, are not
        // reported here.
        if (here && i.message == "must be an object")
            return "names a group of settings, not one value (add the setting's name after a /)";
        // Anything else wrong above the column: a setting of one value stands there.
        if (above)
            return i.path + " holds one value, not settings by name";
    }
    return {};
}

}  // namespace

S_CARD_TABLE setdoc::readCardTable(std::string_view text, const std::string& shownAs, const SetDocJson& doc,
                                   const LocalClock& now)
{
    S_CARD_TABLE table;
    // A parse error or an empty file ends the reading with no paths and no rows.
    const S_CSV_TABLE csv = setdoc::parseCsv(text);
    if (!csv.error.empty()) {
        table.errors.push_back(shownAs + ": " + csv.error);
        return table;
    }
    if (csv.rows.empty()) {
        table.errors.push_back(shownAs + ": the file is empty; its first row names the columns (folder or card, then "
                                         "the document's paths)");
        return table;
    }
    table.header = csv.rows[0];
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        // One leading slash is dropped, so "/send/ftp/port" and "send/ftp/port" name the same
        // column.
        std::string path = trimmed(table.header[c]);
        if (!path.empty() && path[0] == '/')
            path.erase(0, 1);
        table.paths.push_back(path);
    }
    for (std::size_t r = 1; r < csv.rows.size(); ++r) {
        const CsvRow& cells = csv.rows[r];
        if (std::all_of(cells.begin(), cells.end(), [](const std::string& cell) { return trimmed(cell).empty(); }))
            continue;
        // Numbers count the header as row 1, so a row's number is its place in the file; blank
        // rows are dropped but leave gaps in the numbering.
        table.rows.push_back({static_cast<int>(r + 1), cells});
    }

    const auto column = [&](std::string_view name) {
        const auto it = std::find(table.paths.begin(), table.paths.end(), name);
        return it == table.paths.end() ? -1 : static_cast<int>(it - table.paths.begin());
    };
    // With both columns the folder column is the key and the table is not by label; an error is
    // recorded either way.
    const int folder = column("folder"), card = column("card");
    if (folder >= 0 && card >= 0)
        table.errors.push_back(shownAs + ": has both a folder and a card column; keep one of them");
    else if (folder < 0 && card < 0)
        table.errors.push_back(shownAs + ": needs a folder column (the card's folder) or a card column (the card's "
                                         "label) in its first row");
    table.byLabel = card >= 0 && folder < 0;
    table.keyColumn = folder >= 0 ? folder : card;

    // Every value column at once, in a copy of the document, each with a value of its kind.
    SetDocJson tried = doc;
    std::vector<std::string> problems(table.paths.size());
    for (std::size_t c = 0; c < table.paths.size(); ++c) {
        const std::string& path = table.paths[c];
        if (static_cast<int>(c) == folder || static_cast<int>(c) == card)
            continue;
        // An unnamed column is only an error when some row puts a value in it.
        if (path.empty()) {
            const bool used = std::any_of(table.rows.begin(), table.rows.end(), [c](const S_CARD_TABLE::Row& row) {
                return c < row.cells.size() && !trimmed(row.cells[c]).empty();
            });
            if (used)
                table.errors.push_back(shownAs + ": column " + std::to_string(c + 1) +
                                       " has values but no name in the first row");
            continue;
        }
        // Only the later of two equal names is reported; the first keeps its place.
        if (std::find(table.paths.begin(), table.paths.begin() + static_cast<std::ptrdiff_t>(c), path) !=
            table.paths.begin() + static_cast<std::ptrdiff_t>(c)) {
            table.errors.push_back(shownAs + ": column \"" + path + "\" is named twice in the first row");
            continue;
        }
        SetDocJson value = SetDocJson("");
        if (path == "model" && doc.is_object() && doc.contains("model"))
            value = doc["model"];
        else if (kindOf(path) == CellKind::Flag)
            value = false;
        // Fails when the document holds a plain value on the path, as "send": "x" for column
        // send/ftp/port.
        if (!putAt(tried, path, value))
            problems[c] = "the document holds one value on its way, not settings by name";
    }
    // Checking both documents lets columnProblem keep only the issues the placeholders brought in.
    const SetDocIssues docIssues = setdoc::checkDocument(doc, now);
    const SetDocIssues triedIssues = setdoc::checkDocument(tried, now);
    for (std::size_t c = 0; c < table.paths.size(); ++c) {
        if (static_cast<int>(c) == folder || static_cast<int>(c) == card || table.paths[c].empty())
            continue;
        std::string why = problems[c].empty() ? columnProblem(table.paths[c], triedIssues, docIssues) : problems[c];
        if (!why.empty())
            table.errors.push_back(shownAs + ": unknown column \"" + table.paths[c] + "\": " + why);
    }
    return table;
}

namespace {

// The card a row names, spelt so that two rows naming one card compare equal: a label as FAT
// keeps it (case ignored), a folder with "." and ".." and doubled or trailing separators resolved.
std::string cardKey(const S_CARD_TABLE& table, const S_CARD_TABLE::Row& row)
{
    const auto key = static_cast<std::size_t>(table.keyColumn);
    // A row shorter than the key column gives an empty key, which matches no other row.
    const std::string where = key < row.cells.size() ? trimmed(row.cells[key]) : std::string();
    if (where.empty())
        return {};
    if (table.byLabel) {
        std::string upper = where;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return upper;
    }
    // "a/./b//" normalises to "a/b/" and then loses its trailing separator; the loop keeps a lone
    // "/" as it is. A label "cam1" becomes "CAM1".
    const std::u8string normal = std::filesystem::u8path(where).lexically_normal().u8string();
    std::string folder(normal.begin(), normal.end());
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

}  // namespace

S_CARD_ROW setdoc::cardRow(const S_CARD_TABLE& table, const S_CARD_TABLE::Row& row, const SetDocJson& doc)
{
    S_CARD_ROW out;
    out.number = row.number;
    // Starts from the whole document; each non-empty cell then overrides the value at its path.
    out.doc = doc;
    out.values = SetDocJson::object();
    const std::string at = "row " + std::to_string(row.number);
    // Extra cells are only an error when one of them holds more than blanks; one error covers them
    // all.
    if (row.cells.size() > table.paths.size()) {
        for (std::size_t c = table.paths.size(); c < row.cells.size(); ++c)
            if (!trimmed(row.cells[c]).empty()) {
                out.errors.push_back(at + ": has " + std::to_string(row.cells.size()) + " cells; the first row names " +
                                     std::to_string(table.paths.size()) + " columns");
                break;
            }
    }
    const auto key = static_cast<std::size_t>(table.keyColumn);
    out.where = key < row.cells.size() ? trimmed(row.cells[key]) : std::string();
    if (out.where.empty())
        out.errors.push_back(at + ", column " + table.paths[key] + ": empty; each row names " +
                             (table.byLabel ? "the label of its card" : "its card's folder"));
    // One row per card: a card named twice would be written twice, the later row's values winning.
    if (const std::string card = cardKey(table, row); !card.empty())
        for (const S_CARD_TABLE::Row& earlier : table.rows) {
            if (earlier.number >= row.number)
                break;
            if (cardKey(table, earlier) == card) {
                out.errors.push_back(at + ": " + out.where + " is named by row " + std::to_string(earlier.number) +
                                     " already; a card is written once");
                break;
            }
        }
    for (std::size_t c = 0; c < table.paths.size() && c < row.cells.size(); ++c) {
        const std::string& path = table.paths[c];
        // Only a cell with no characters at all keeps the document's value; a cell of blanks goes
        // in as text.
        if (c == key || path.empty() || row.cells[c].empty())
            continue;
        const std::string& cell = row.cells[c];
        SetDocJson value = cell;
        switch (kindOf(path)) {
        case CellKind::Flag: {
            const std::string word = lower(trimmed(cell));
            if (word == "true" || word == "yes" || word == "1")
                value = true;
            else if (word == "false" || word == "no" || word == "0")
                value = false;
            else {
                out.errors.push_back(at + ", column " + path + ": \"" + cell + "\" is neither true nor false");
                // The bad cell is left out, so the document keeps its value at that path.
                continue;
            }
            break;
        }
        case CellKind::Number: {
            const std::string digits = trimmed(cell);
            // Digits become the number; anything else stays a text that the check then names.
            if (!digits.empty() && digits.size() <= 18 && digits.find_first_not_of("0123456789") == std::string::npos)
                value = std::stoll(digits);
            break;
        }
        case CellKind::Text: break;
        }
        putAt(out.doc, path, value);
        // values lists what the row set, keyed by column path; a password column shows "(set)"
        // instead of its text.
        out.values[path] = isPassword(path) ? SetDocJson("(set)") : value;
    }
    return out;
}

std::string setdoc::cardIssuePlace(const S_CARD_ROW& row, const std::string& issuePath)
{
    const std::string at = "row " + std::to_string(row.number);
    // Issue paths are pointers with a leading slash. When row 4 set send/ftp/port, issue
    // "/send/ftp/port" reads "row 4, column send/ftp/port"; an empty pointer reads "row 4, /".
    const std::string path = issuePath.empty() ? std::string() : issuePath.substr(1);
    if (!path.empty() && row.values.contains(path))
        return at + ", column " + path;
    return at + ", " + (issuePath.empty() ? std::string("/") : issuePath);
}

SetDocIssues setdoc::rowOnlyIssues(const SetDocIssues& rowIssues, const SetDocIssues& docIssues)
{
    SetDocIssues out;
    // An issue counts as shared when path and message both match one of the base document's
    // issues.
    for (const S_SET_DOC_ISSUE& i : rowIssues)
        if (std::none_of(docIssues.begin(), docIssues.end(), [&](const S_SET_DOC_ISSUE& d) { return sameIssue(d, i); }))
            out.push_back(i);
    return out;
}
