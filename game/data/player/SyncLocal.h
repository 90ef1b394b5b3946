#pragma once
// What the client remembers between runs to bring the server up to date: the data-changed flag
// with its gate, the idiom-book changes made offline, the idioms already reported, the clock
// offset, and the one-time imports of an earlier edition's save (iOS only).

#include "game/core/JsonRecord.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace game {

class PlayerData;

class SyncLocal {
public:
    // The state of this run (a runtime singleton).
    static SyncLocal& Instance();

    // The gate: while false, setting DataChanged does nothing at all.
    bool dataChangeOpen = true;

    static bool DataChanged();
    // Stores "data_changed" (no flush); true also raises OnLocalDataChanged.
    static void SetDataChanged(bool changed);
    static int64_t TimeDiff();
    static void SetTimeDiff(int64_t seconds);
    static bool HasLocalData();

    static const std::set<std::string>& Record();
    static const std::set<std::string>& Del();
    static const std::set<std::string>& ReportIdioms();
    // An offline addition: cancels a waiting removal, else waits to be sent.
    static void RecordIdiom(const std::string& idiom);
    // An offline removal: cancels a waiting addition, else waits to be sent.
    static void DelIdiom(const std::string& idiom);
    // True when the idiom was not reported before.
    static bool AddReportIdioms(const std::string& idiom);
    // After a successful book sync both lists are sent: empty and store them.
    static void ClearBookChanges();

    // One-time imports of an earlier edition's save, as the host hands it over.
    static void LoadWebLocalData(PlayerData& player, std::string_view hostText);
    static void LoadNativeEditionLocalData(PlayerData& player, std::string_view hostText);

    static constexpr const char* NativeLoadedKey = "nativeLoaded";

private:
    std::optional<std::set<std::string>> record_, del_, reportIdioms_;
    static std::set<std::string>& Load(std::optional<std::set<std::string>>& slot, const char* key);
    static void Store(const std::set<std::string>& set, const char* key);
};

} // namespace game
