#pragma once
// A table whose records are parsed on first lookup. The file is one JSON object whose member
// values are texts holding each record's JSON; loading keeps only those texts (read with a
// streaming parser, no document is built), and a lookup parses one record once. A record type
// with a static Validate is checked after parsing: a record that fails is logged and refused.

#include "engine/Log.h"
#include "game/core/JsonRecord.h"
#include "game/data/config/Table.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class T>
concept ValidatedRecord = requires(const T& t, std::string* why) {
    { T::Validate(t, why) } -> std::same_as<bool>;
};

template <class TK, class TV>
class LazyDictionary {
public:
    // Records parsed so far.
    std::unordered_map<TK, std::shared_ptr<const TV>> datas;

    // Keeps the record texts of `json`; false (and nothing kept) when it is not an object of
    // texts with valid keys.
    bool DecodeFromJson(std::string_view json, std::string* error = nullptr) {
        Collector collector;
        bool ok = Json::sax_parse(json, &collector, Json::input_format_t::json, false);
        if (!ok || !collector.ok) {
            if (error)
                *error = collector.error.empty() ? "not a JSON object of record texts" : collector.error;
            return false;
        }
        raw_.clear();
        index_.clear();
        datas.clear();
        for (auto& [name, text] : collector.members) {
            TK key{};
            if (!ParseTableKey(name, key)) {
                if (error) *error = "key \"" + name + "\" is not a valid key";
                raw_.clear();
                index_.clear();
                return false;
            }
            if (auto it = index_.find(key); it != index_.end()) {
                raw_[it->second].second = std::move(text); // a later duplicate wins
                continue;
            }
            index_.emplace(key, raw_.size());
            raw_.emplace_back(std::move(key), std::move(text));
        }
        return true;
    }

    // Every key of the file, parsed or not, in file order.
    std::vector<TK> Keys() const {
        std::vector<TK> keys;
        keys.reserve(raw_.size());
        for (const auto& e : raw_)
            keys.push_back(e.first);
        return keys;
    }
    bool ContainsKey(const TK& key) const { return index_.count(key) != 0; }
    size_t Count() const { return raw_.size(); }

    // The record of the key, parsed on first use; the same object on every later lookup.
    // None for a key the file lacks and for a record that does not parse or validate.
    std::shared_ptr<const TV> TryGetValue(const TK& key) {
        if (auto it = datas.find(key); it != datas.end()) return it->second;
        auto at = index_.find(key);
        if (at == index_.end()) return nullptr;
        std::string error;
        auto record = Deserialize<TV>(raw_[at->second].second, &error);
        if (record) {
            if constexpr (ValidatedRecord<TV>) {
                if (!TV::Validate(*record, &error)) record.reset();
            }
        }
        if (!record) {
            engine::LogError("record " + KeyText(key) + " cannot be used: " + error);
            return nullptr;
        }
        auto shared = std::make_shared<const TV>(std::move(*record));
        datas.emplace(key, shared);
        return shared;
    }
    bool TryGetValue(const TK& key, std::shared_ptr<const TV>& value) {
        value = TryGetValue(key);
        return value != nullptr;
    }

private:
    static std::string KeyText(const TK& key) {
        if constexpr (std::is_same_v<TK, std::string>)
            return key;
        else
            return std::to_string(key);
    }

    // Depth-1 members of the top object, each of which must be a text.
    struct Collector : nlohmann::json_sax<Json> {
        std::vector<std::pair<std::string, std::string>> members;
        std::string currentKey;
        int depth = 0;
        bool ok = true;
        std::string error;

        bool Bad(const char* what) {
            ok = false;
            error = std::string("member \"") + currentKey + "\" is " + what + ", not a record text";
            return false;
        }
        bool Value(const char* what) { return depth == 1 ? Bad(what) : TopLevel(what); }
        bool TopLevel(const char* what) {
            if (depth != 0) return true;
            ok = false;
            error = std::string("the table is ") + what + ", not an object";
            return false;
        }
        bool null() override { return Value("null"); }
        bool boolean(bool) override { return Value("a boolean"); }
        bool number_integer(number_integer_t) override { return Value("a number"); }
        bool number_unsigned(number_unsigned_t) override { return Value("a number"); }
        bool number_float(number_float_t, const string_t&) override { return Value("a number"); }
        bool string(string_t& val) override {
            if (depth == 1) {
                members.emplace_back(std::move(currentKey), std::move(val));
                return true;
            }
            return TopLevel("a text");
        }
        bool binary(binary_t&) override { return Value("binary"); }
        bool start_object(std::size_t) override {
            if (depth == 1) return Bad("an object");
            ++depth;
            return true;
        }
        bool key(string_t& val) override {
            currentKey = std::move(val);
            return true;
        }
        bool end_object() override {
            --depth;
            return true;
        }
        bool start_array(std::size_t) override {
            if (depth == 1) return Bad("an array");
            return TopLevel("an array");
        }
        bool end_array() override { return true; }
        bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
            ok = false;
            error = ex.what();
            return false;
        }
    };

    std::vector<std::pair<TK, std::string>> raw_;
    std::unordered_map<TK, size_t> index_;
};

} // namespace game
