#pragma once
// Every purchase and purchase restore. The host takes the payment (on the desktop a sandbox
// confirmation that never takes money), the server delivers the goods, and the game then re-reads
// the player's key data. Every purchase the host was asked for ends: its answer, or, when none
// comes within kAnswerTimeoutMs, a failure; either way the waiting overlay goes.

#include "game/data/config/ConfRecords.h"
#include "game/data/player/VIPType.h"

#include "engine/Task.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

class IAPManager {
public:
    static constexpr const char* kRestoreTimeKey = "last_restore_purchase_time";
    static constexpr int64_t kRestoreCooldownSeconds = 30;
    // Longer than any payment sheet stays open for a player who means to pay.
    static constexpr double kAnswerTimeoutMs = 180'000;
    static constexpr int kPollMs = 100;
    static constexpr int kCancelled = -30002;
    static constexpr int kDelayed = -30003;
    // The code of a purchase the host never answered.
    static constexpr int kNoAnswer = -1;

    static IAPManager& Instance();

    // Connects the host's purchase answers and the bridge's payment choice.
    static void InstallHooks();

    void StartPurchase(const std::string& goodsID, bool isFromAppStore);
    void StartPurchaseFromAppStore(const std::string& goodsID);
    void ShowPurchasePanel(const std::string& goodsID);
    engine::Task<void> PurchaseResult(std::string goodsID, int errorCode, std::string errMsg);
    void RestorePurchase();
    engine::Task<void> RestorePurchasesResult(int errorCode, std::string errorMsg);

    // The card's place in the membership list; Default when no card sells these goods.
    static VIPType isVIPGoods(const std::string& goodsID);
    // The purchase type of the goods: membership cards first, then two-item, then one-item packs.
    static std::optional<std::string> getIapType(const std::string& goodsId);
    // The shop of the online configuration; none before there is one.
    static const ConfShop* Shop();

    // The goods whose answer the host owes; none when no purchase waits.
    const std::optional<std::string>& pending() const { return pending_; }

private:
    engine::Task<void> Run(std::string goodsID);
    std::optional<std::string> pending_;
    int purchaseId_ = 0;
};

} // namespace game
