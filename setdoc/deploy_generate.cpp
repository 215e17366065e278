/*
 * Builds deployment-log rows for files the program wrote. documentValues flattens a document into
 * one JSON object keyed by slash-joined paths. programRow puts the written files' sections, their
 * hashes and the card into one row marked "ok". logGenerate hashes the files as the folder holds
 * them after Generate, and logCardWrite takes hashes and outcome from a writeCard result. Each
 * appends one row.
 */
#include "setdoc/deploy_generate.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/sha256.h"
#include "catalogue/cam_model.h"
#include "session/session.h"
#include "setdoc/deploy_log.h"
#include "setdoc/set_doc_run.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"

namespace {

// Only an object whose single key is env counts. An object with any other key beside env is walked
// as an ordinary section.
bool isSecret(const SetDocJson& v)
{
    return v.is_object() && v.size() == 1 && v.contains("env");
}

// Objects are walked; anything else (text, numbers, switches, arrays, secrets) becomes one entry
// at its path. For example, {"send":{"sender":{"port":25}}} gives "send/sender/port": 25. An empty
// object adds nothing, and a document that is not an object lands under the empty key.
void flatten(const SetDocJson& node, const std::string& path, SetDocJson& out)
{
    if (node.is_object() && !isSecret(node)) {
        for (const auto& [key, value] : node.items())
            flatten(value, path.empty() ? key : path + "/" + key, out);
        return;
    }
    out[path] = isSecret(node) ? SetDocJson("(set)") : node;
}

// The file's SHA-256 as the folder holds it now; empty when it cannot be read.
std::string fileSha256(const std::string& path)
{
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in)
        return {};
    // Reads the whole file. A failure partway through gives an empty hash rather than a hash of
    // part of the file.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.bad() ? std::string() : base::sha256Hex(bytes);
}

}  // namespace

std::string setdoc::documentValues(const SetDocJson& doc)
{
    SetDocJson out = SetDocJson::object();
    flatten(doc, std::string(), out);
    return out.dump();
}

namespace {

// A row of the program's own writes: the settings of the files written (menu.dat the camera's,
// CFG.BIN the send settings'), no document.
S_DEPLOY_LOG_ROW programRow(const SetDocJson& all, bool menu, const std::string& menuSha256, bool cfg,
                            const std::string& cfgSha256, const S_DEPLOY_CARD& card, const std::string& folder, std::uint16_t model,
                            const LocalClock& now)
{
    SetDocJson shown = SetDocJson::object();
    S_DEPLOY_LOG_ROW row;
    row.menuSha256 = menuSha256;
    // Only the sections of files actually written appear; when neither file was written, values is
    // "{}".
    if (menu && all.contains("camera"))
        shown["camera"] = all["camera"];
    row.cfgSha256 = cfgSha256;
    if (cfg && all.contains("send"))
        shown["send"] = all["send"];
    row.time = setdoc::deployLogTime(now);
    row.card = card.label;
    row.serial = card.serial;
    row.folder = folder;
    row.model = std::string(catalogue::modelNameOf(model));
    row.values = setdoc::documentValues(shown);
    // logCardWrite replaces this with the reason when the write failed.
    row.result = "ok";
    return row;
}

}  // namespace

std::string setdoc::logGenerate(const std::string& logPath, const Session& pages,
                                const std::vector<std::string>& written, const S_DEPLOY_CARD& card,
                                const LocalClock& now)
{
    const std::uint16_t model = session::selectedModelId(pages.model);
    // Passwords never reach the log: the export names them, and they read "(set)".
    const SetDocJson all = setdoc::exportSession(pages, model, now, false);
    std::string menuSha256, cfgSha256;
    bool menu = false, cfg = false;
    // Paths other than the session's menu and send files are ignored. Each hash comes from
    // rereading the file now and is empty if that fails.
    for (const std::string& path : written) {
        if (path == setfile::menuPathIn(pages.folder)) {
            menu = true;
            menuSha256 = fileSha256(path);
        } else if (path == setfile::sendPathIn(pages.folder)) {
            cfg = true;
            cfgSha256 = fileSha256(path);
        }
    }
    return setdoc::appendDeployLog(logPath,
                                   {programRow(all, menu, menuSha256, cfg, cfgSha256, card, pages.folder, model, now)});
}

std::string setdoc::logCardWrite(const std::string& logPath, const SetDocJson& shown, const S_CARD_WRITE_RESULT& result,
                                 const std::string& folder, const S_DEPLOY_CARD& card, const LocalClock& now)
{
    // A file counts as written only when its read-back hash is non-empty. A file that was written
    // but could not be read back therefore adds neither settings nor hash.
    S_DEPLOY_LOG_ROW row = programRow(shown, !result.menuSha256.empty(), result.menuSha256, !result.cfgSha256.empty(),
                                      result.cfgSha256, card, folder, setdoc::modelOf(shown), now);
    if (!result.error.empty())
        row.result = result.error;
    return setdoc::appendDeployLog(logPath, {row});
}
