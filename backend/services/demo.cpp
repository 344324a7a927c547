/*
 * Serves the font bundles and turns a content folder into a published trigger and its scene, once
 * per store. The trigger's record doubles as the sign that this was done, so the files are stored
 * first and both records go in together at the end. The recogniser hears of the trigger only after
 * that, since it looks the record up by id.
 */
#include "backend/services/demo.h"

#include <map>

#include <nlohmann/json.hpp>

#include "backend/api/routes.h"
#include "backend/storage/disk.h"
#include "engine/image/codec.h"

namespace kestu::backend {
namespace {

/// Of the trigger and of its owner. Whatever else has an id has a long, random one.
constexpr const char* kDemoId = "demo";

std::string Read(const std::filesystem::path& file) {
    auto bytes = ReadFile(file);
    if (!bytes) throw std::runtime_error("Cannot read " + file.string());
    return std::move(*bytes);
}

// Reaches strings at any depth, though not object keys, and hands them over by reference so that
// the visitor can rewrite them in place.
void ForEachText(Json& value, const std::function<void(std::string&)>& visit) {
    if (value.is_string()) visit(value.get_ref<std::string&>());
    if (!value.is_structured()) return;
    for (Json& member : value) ForEachText(member, visit);
}

}  // namespace

Json AddFontRoute(Router& router, const std::filesystem::path& content, const std::string& origin) {
    router.Add(std::string("GET ") + kFontsPath + "{}", [bundles = FileStore(content / "fonts", origin + kFontsPath)](
                                                            const Request& request) { return bundles.Serve(request); });
    Json fonts = Json::array();
    const Json bundles = Json::parse(Read(content / "fonts.json"));
    for (const auto& [name, bundle] : bundles.items())
        fonts.push_back({{"name", name}, {"androidUrl", origin + kFontsPath + bundle.get<std::string>()}});
    return fonts;
}

std::string PublishDemo(const std::filesystem::path& content, Store& store, const FileStore& files,
                        Recogniser& recogniser, const std::string& origin) {
    if (const auto published = store.Find("Trigger", kDemoId)) return Text(*published, "path");

    const std::string print = Read(content / "print.jpg");
    Json trigger = NewUpload(kDemoId, "print.jpg", files.Add(print, ".jpg"));
    trigger["id"] = kDemoId;
    MakeTrigger(trigger, InspectImage(print).Width);

    Json scene = NewRecord(kDemoId);
    scene.update(Json::parse(Read(content / "scene.json")));
    scene.update({{"published", true}, {"triggerId", kDemoId}, {"contentIds", Json::array()}});
    std::map<std::string, std::string> stored;
    ForEachText(scene["data"], [&](std::string& text) {
        // Without a colon, find gives npos, and npos + 1 is 0: the name is then the whole text,
        // which matches neither prefix and stays as it is.
        const std::filesystem::path name = text.substr(text.find(':') + 1);
        if (text.starts_with("fonts:")) text = origin + kFontsPath + name.string();
        if (!text.starts_with("files:")) return;
        // A file that the scene names twice is stored once, and both places get the same address.
        if (!stored.contains(text)) stored[text] = files.Add(Read(content / "files" / name), name.extension().string());
        text = stored[text];
    });

    // If anything above throws, no trigger is recorded and the next call starts over.
    store.Atomically([&] {
        store.Put("Trigger", trigger);
        store.Put("Scene", scene);
    });
    recogniser.Add(kDemoId);
    return Text(trigger, "path");
}

}  // namespace kestu::backend
