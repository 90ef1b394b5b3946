#pragma once
// What a tween can be found and killed by: nothing, a number, a text, or the identity of an
// owner (an address that is only compared, never followed).

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class TweenId {
public:
    TweenId() = default;
    TweenId(int id) : v_(static_cast<int64_t>(id)) {}
    TweenId(int64_t id) : v_(id) {}
    TweenId(std::string id) : v_(std::move(id)) {}
    TweenId(const char* id) {
        if (id) v_ = std::string(id);
    }
    TweenId(std::string_view id) : v_(std::string(id)) {}
    static TweenId Of(const void* owner) {
        TweenId t;
        t.v_ = owner;
        return t;
    }

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool operator==(const TweenId&) const = default;

private:
    std::variant<std::monostate, int64_t, std::string, const void*> v_;
};

} // namespace engine
