#pragma once
// Plain records to and from JSON through one field list per record:
//
//     template <class S, class V> static void Fields(S& s, V& v) { v("uid", s.uid); ... }
//
// Writing emits the fields in that order, compact, non-ASCII text as it is. Reading applies the
// members of an object in document order (a later duplicate wins, as the parser keeps the last
// value); a member no field takes is passed over; a member of the wrong type ends the populate
// with the members before it kept and answers false. Nested records are merged into the held
// value; lists are replaced whole. A visitor call answers whether it applied a member, and
// `V::reading` tells a list which way it is walked.

#include "engine/JsonText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

using Json = nlohmann::ordered_json;

template <class T>
struct JsonValue;

namespace json_detail {
struct Probe {
    static constexpr bool reading = false;
    template <class F>
    bool operator()(std::string_view, const F&) {
        return false;
    }
};
} // namespace json_detail

template <class T>
concept JsonRecord = requires(T& t, json_detail::Probe& p) {
    T::Fields(t, p);
};

namespace json_detail {

inline const char* TypeName(const Json& j) {
    return j.type_name();
}

inline bool Mismatch(const Json& j, const char* expected, std::string& error) {
    error = std::string("expected ") + expected + ", found " + TypeName(j);
    return false;
}

template <class N>
bool ReadNumber(const Json& j, N& out, std::string& error) {
    auto v = engine::JsonNumber<N>(j);
    if (!v) return Mismatch(j, engine::JsonNumberKind<N>(), error);
    out = *v;
    return true;
}

struct MemberReader {
    static constexpr bool reading = true;
    MemberReader(const std::string& k, const Json& v) : key(k), value(v) {}
    const std::string& key;
    const Json& value;
    bool matched = false;
    bool ok = true;
    std::string error;

    template <class F>
    bool operator()(std::string_view name, F& field) {
        if (matched || name != key) return false;
        matched = true;
        ok = JsonValue<F>::Read(value, field, error);
        return ok;
    }
};

struct Writer {
    static constexpr bool reading = false;
    Json& out;
    template <class F>
    bool operator()(std::string_view name, const F& field) {
        out[std::string(name)] = JsonValue<F>::Write(field);
        return true;
    }
};

} // namespace json_detail

// Applies one member of an object as Populate does; false (with `error` saying where) when a
// field takes it and it has the wrong type. A member no field takes fits.
template <JsonRecord T>
bool PopulateMember(T& record, const std::string& key, const Json& value, std::string* error = nullptr) {
    json_detail::MemberReader reader{key, value};
    T::Fields(record, reader);
    if (reader.matched && !reader.ok) {
        if (error) *error = "member \"" + key + "\": " + reader.error;
        return false;
    }
    return true;
}

// Populates `record` from `object`; false (with `error` saying where) when it is not an object
// or a member has the wrong type, the members before that one staying applied.
template <JsonRecord T>
bool Populate(T& record, const Json& object, std::string* error = nullptr) {
    if (!object.is_object()) {
        if (error) *error = std::string("expected an object, found ") + object.type_name();
        return false;
    }
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!PopulateMember(record, it.key(), it.value(), error)) return false;
    return true;
}

template <JsonRecord T>
Json ToJson(const T& record) {
    Json out = Json::object();
    json_detail::Writer writer{out};
    T::Fields(record, writer);
    return out;
}

// Compact text; invalid UTF-8 is replaced rather than failing the write.
inline std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <JsonRecord T>
std::string Serialize(const T& record) {
    return Dump(ToJson(record));
}

// The parsed text (nesting bounded), or none with `error` set.
inline std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr) {
    return engine::TryParseJsonText<Json>(text, error);
}

// A record from text; none (with `error` set) when it does not parse or a member does not fit.
template <JsonRecord T>
std::optional<T> Deserialize(std::string_view text, std::string* error = nullptr) {
    auto j = ParseJson(text, error);
    if (!j) return std::nullopt;
    T record{};
    if (!Populate(record, *j, error)) return std::nullopt;
    return record;
}

// ---- value kinds ----

template <>
struct JsonValue<bool> {
    static bool Read(const Json& j, bool& v, std::string& e) {
        if (!j.is_boolean()) return json_detail::Mismatch(j, "a boolean", e);
        v = j.get<bool>();
        return true;
    }
    static Json Write(bool v) { return v; }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct JsonValue<I> {
    static bool Read(const Json& j, I& v, std::string& e) { return json_detail::ReadNumber(j, v, e); }
    static Json Write(I v) { return v; }
};

template <class F>
requires std::is_floating_point_v<F>
struct JsonValue<F> {
    static bool Read(const Json& j, F& v, std::string& e) { return json_detail::ReadNumber(j, v, e); }
    static Json Write(F v) { return static_cast<double>(v); }
};

// A text field takes a text, none (the empty text) or a number (its decimal form), as the
// server writes some switches either way.
template <>
struct JsonValue<std::string> {
    static bool Read(const Json& j, std::string& v, std::string& e) {
        if (j.is_string())
            v = j.get<std::string>();
        else if (j.is_null())
            v.clear();
        else if (j.is_number())
            v = j.dump();
        else
            return json_detail::Mismatch(j, "a text", e);
        return true;
    }
    static Json Write(const std::string& v) { return v; }
};

// A text that may be none: written as null, and left out of request forms.
template <>
struct JsonValue<std::optional<std::string>> {
    static bool Read(const Json& j, std::optional<std::string>& v, std::string& e) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        std::string s;
        if (!JsonValue<std::string>::Read(j, s, e)) return false;
        v = std::move(s);
        return true;
    }
    static Json Write(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
};

// A list is replaced whole; none reads as the empty list.
template <class E>
struct JsonValue<std::vector<E>> {
    static bool Read(const Json& j, std::vector<E>& v, std::string& e) {
        if (j.is_null()) {
            v.clear();
            return true;
        }
        if (!j.is_array()) return json_detail::Mismatch(j, "an array", e);
        std::vector<E> items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            E item{};
            if (!JsonValue<E>::Read(j[i], item, e)) {
                e = "entry " + std::to_string(i) + ": " + e;
                return false;
            }
            items.push_back(std::move(item));
        }
        v = std::move(items);
        return true;
    }
    static Json Write(const std::vector<E>& v) {
        Json out = Json::array();
        for (const auto& item : v)
            out.push_back(JsonValue<E>::Write(item));
        return out;
    }
};

template <JsonRecord R>
struct JsonValue<R> {
    // Merged into the held record.
    static bool Read(const Json& j, R& v, std::string& e) { return Populate(v, j, &e); }
    static Json Write(const R& v) { return ToJson(v); }
};

// A shared record (the shop table the online configuration shares) is merged in place.
template <JsonRecord R>
struct JsonValue<std::shared_ptr<R>> {
    static bool Read(const Json& j, std::shared_ptr<R>& v, std::string& e) {
        if (!v) v = std::make_shared<R>();
        return Populate(*v, j, &e);
    }
    static Json Write(const std::shared_ptr<R>& v) { return v ? ToJson(*v) : Json(nullptr); }
};

// ---- string sets, saved as arrays ----

// Reads a JSON array of texts (strictly: the sets are only ever written by us); false for
// anything else.
inline bool ReadStringSet(const Json& j, std::set<std::string>& out, std::string* error = nullptr) {
    if (!j.is_array()) {
        if (error) *error = std::string("expected an array, found ") + j.type_name();
        return false;
    }
    std::set<std::string> items;
    for (const auto& item : j) {
        if (!item.is_string()) {
            if (error) *error = std::string("expected texts, found ") + item.type_name();
            return false;
        }
        items.insert(item.get<std::string>());
    }
    out = std::move(items);
    return true;
}

inline std::string DumpStringSet(const std::set<std::string>& set) {
    Json out = Json::array();
    for (const auto& s : set)
        out.push_back(s);
    return Dump(out);
}

} // namespace game
