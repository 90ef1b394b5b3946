#include "tools/prefabfmt/WindowFileFormat.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/PrefabAsset.h"
#include "game/components/GameComponents.h"

namespace prefabfmt {

using Json = nlohmann::ordered_json;

void RegisterGameComponents() {
    game::RegisterGameComponents();
    // The formatter writes the review showcases' files too.
    game::RegisterReviewComponents();
}

namespace {

std::string Problems(const engine::LogCapture& log) {
    std::string text;
    for (const auto& m : log.messages())
        if (m.level != engine::LogLevel::Info) text += "\n  " + m.text;
    return text;
}

struct Trees {
    Json full, lean;
};

// The tree built once under an inactive holder, so that nothing wakes and no component adds to it,
// and written both ways.
Trees WrittenTrees(const engine::PrefabAsset& prefab) {
    engine::GameObject* holder = engine::GameObject::Create("prefabfmt");
    holder->SetActive(false);
    engine::GameObject* root = engine::Instantiate(prefab, holder);
    Trees trees{engine::PrefabToJson(*root, {.leaveOutDefaults = false}), engine::PrefabToJson(*root)};
    trees.full["name"] = trees.lean["name"] = prefab.root.name; // not the instance's "(Clone)"
    engine::Destroy(holder);
    return trees;
}

} // namespace

std::optional<Json> FullTreeOf(const std::string& text, const std::string& projectPath, std::string& error) {
    engine::LogCapture log;
    auto prefab = engine::PrefabAsset::Parse(text, projectPath);
    Json tree = prefab ? WrittenTrees(*prefab).full : Json();
    if (!prefab || log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error) > 0) {
        error = projectPath + " does not load cleanly:" + Problems(log);
        return std::nullopt;
    }
    return tree;
}

std::optional<FormattedFile> FormatWindowFile(const std::string& text, const std::string& projectPath,
                                              std::string& error) {
    engine::LogCapture log;
    auto prefab = engine::PrefabAsset::Parse(text, projectPath);
    FormattedFile out;
    Json lean;
    if (prefab) {
        Trees trees = WrittenTrees(*prefab);
        out.fullTree = std::move(trees.full);
        lean = std::move(trees.lean);
    }
    if (!prefab || log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error) > 0) {
        error = projectPath + " does not load cleanly:" + Problems(log);
        return std::nullopt;
    }
    out.text = engine::WindowFileText(lean);
    // The writer's form must load to the very same tree, or the file is left as it is.
    auto again = FullTreeOf(out.text, projectPath, error);
    if (!again) return std::nullopt;
    if (*again != out.fullTree) {
        error = projectPath + ": the rewritten file would load to another tree";
        return std::nullopt;
    }
    return out;
}

} // namespace prefabfmt
