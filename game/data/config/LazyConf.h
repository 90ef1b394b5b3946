#pragma once
// The holder of one packaged JSON table: its asset path, and the parsed value once loaded.

#include "engine/Log.h"
#include "game/core/JsonRecord.h"
#include "game/data/config/LoadTextAsset.h"

#include <memory>
#include <string>

namespace game {

template <class T>
class LazyConf {
public:
    explicit LazyConf(std::string resPath) : res(std::move(resPath)) {}

    std::shared_ptr<T> Value;
    std::string res;

    // Loads and parses the whole table; false (logged, Value unchanged) when it is missing or
    // does not read as a T.
    engine::Task<bool> Load() {
        auto asset = co_await LoadTextAsset(res);
        if (!asset) co_return Failed("the table is missing");
        std::string error;
        auto j = ParseJson(asset->text, &error);
        if (!j) co_return Failed(error);
        auto value = std::make_shared<T>();
        if (!JsonValue<T>::Read(*j, *value, error)) co_return Failed(error);
        Value = std::move(value);
        co_return true;
    }

    // For a lazily parsed table: keeps the record texts for parsing on lookup.
    engine::Task<bool> LoadLazyDictionary() {
        auto asset = co_await LoadTextAsset(res);
        if (!asset) co_return Failed("the table is missing");
        auto value = std::make_shared<T>();
        std::string error;
        if (!value->DecodeFromJson(asset->text, &error)) co_return Failed(error);
        Value = std::move(value);
        co_return true;
    }

private:
    bool Failed(const std::string& why) const {
        engine::LogError(res + ": " + why);
        return false;
    }
};

} // namespace game
