#pragma once
// How the player pays: the number is what the host receives, the name what the device keeps.

#include <optional>
#include <string_view>

namespace game {

enum class PaymentType { WechatPay = 1, Alipay = 2, Cnt = 3, Default = 4 };

inline std::string_view PaymentTypeName(PaymentType type) {
    switch (type) {
    case PaymentType::WechatPay:
        return "WechatPay";
    case PaymentType::Alipay:
        return "Alipay";
    default:
        return "";
    }
}

// None for a name that is no way to pay.
inline std::optional<PaymentType> PaymentTypeFromName(std::string_view name) {
    if (name == "WechatPay") return PaymentType::WechatPay;
    if (name == "Alipay") return PaymentType::Alipay;
    return std::nullopt;
}

} // namespace game
