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

bool isSecret(const SetDocJson& v)
{
    return v.is_object() && v.size() == 1 && v.contains("env");
}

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

std::string setdoc::logGenerate(const std::string& logPath, const Session& pages,
                                const std::vector<std::string>& written, const S_DEPLOY_CARD& card,
                                const LocalClock& now)
{
    const std::uint16_t model = session::selectedModelId(pages.model);
    // Passwords never reach the log: the export names them, and they read "(set)".
    const SetDocJson all = setdoc::exportSession(pages, model, now, false);
    SetDocJson shown = SetDocJson::object();
    S_DEPLOY_LOG_ROW row;
    for (const std::string& path : written) {
        if (path == setfile::menuPathIn(pages.folder)) {
            row.menuSha256 = fileSha256(path);
            if (all.contains("camera"))
                shown["camera"] = all["camera"];
        } else if (path == setfile::sendPathIn(pages.folder)) {
            row.cfgSha256 = fileSha256(path);
            if (all.contains("send"))
                shown["send"] = all["send"];
        }
    }
    row.time = setdoc::deployLogTime(now);
    row.card = card.label;
    row.serial = card.serial;
    row.folder = pages.folder;
    row.model = std::string(catalogue::modelNameOf(model));
    row.values = setdoc::documentValues(shown);
    row.result = "ok";
    return setdoc::appendDeployLog(logPath, {row});
}
