#include "game/modes/judge/JudgeData.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/text/Utf8.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/Requets.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/ModeHooks.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/SavedText.h"
#include "game/data/player/SyncLocal.h"
#include "game/home/HomeModes.h"

#include <algorithm>
#include <stdexcept>

namespace game {

using engine::PlayerPrefs;

JudgeData& JudgeData::Ins() {
    return engine::Runtime::Current().Singleton<JudgeData>();
}

void JudgeData::loadJudgeState() {
    const std::string text = PlayerPrefs::GetString(SaveKey, "{}");
    engine::LogInfo("loadJudgeState:" + text);
    if (!text.empty()) {
        std::string error;
        auto j = ParseJson(text, &error);
        if (!j || !j->is_object()) {
            SavedText::SetAsideDamaged(SaveKey, text, "not a judge state");
        } else if (!Populate(*this, *j, &error)) {
            // The members before the faulty one are kept, as any record's load keeps them.
            engine::LogWarning("judge_state stopped at " + error);
        }
    }
    updateChances();
}

void JudgeData::saveJudgeState() {
    PlayerPrefs::SetString(SaveKey, Serialize(*this));
    if (!InitMark::Instance().hasNetwork) SyncLocal::SetDataChanged(true);
    // A run's clock and progress must survive the app being killed.
    SavedText::Flush();
}

void JudgeData::updateChances() {
    const int64_t now = TimeUtil::ServerTime();
    if (LastTime < now && !TimeUtil::IsSameDay(LastTime, now)) RemainChances = DailyChances;
}

void JudgeData::parseData(const JudgeInitData* d) {
    LastTime = 0;
    RemainChances = 0;
    if (!d) return;
    RemainChances = d->remainCount;
    LastTime = d->typoLastAt;
    DayStartTime = d->judgeStart;
    DayEndTime = d->judgeEnd;
    if (d->judgeRewardCnt != 0) BaseRewardCount = d->judgeRewardCnt;
    LocalPassedCount = 0;
    saveJudgeState();
}

void JudgeData::recordErrorIdx(int id) {
    if (!AnswerErrorIdxs.empty() && AnswerErrorIdxs.back() == id) return;
    AnswerErrorIdxs.push_back(id);
}

std::string JudgeData::WrongIdsText() const {
    std::string out;
    for (int id : AnswerErrorIdxs) {
        if (!out.empty()) out += ',';
        out += std::to_string(id);
    }
    return out;
}

bool JudgeData::IsPlayable(const ConfJudge& q) {
    const std::u32string idiom = engine::DecodeUtf8(q.idiom);
    const std::u32string typo = engine::DecodeUtf8(q.typo);
    if (idiom.size() != 4 || idiom.find(engine::kReplacementCharacter) != std::u32string::npos) return false;
    if (q.idx < 1 || q.idx > 4) return false;
    return typo.size() == 1 && typo[0] != idiom[static_cast<size_t>(q.idx - 1)];
}

bool JudgeData::IsPlayableRun(const std::vector<ConfJudge>& questions) {
    return questions.size() == static_cast<size_t>(QuestionCount) &&
           std::all_of(questions.begin(), questions.end(), [](const ConfJudge& q) { return IsPlayable(q); });
}

std::string JudgeData::RightWord(const ConfJudge& q) {
    if (!IsPlayable(q)) return {};
    const std::u32string idiom = engine::DecodeUtf8(q.idiom);
    return engine::EncodeUtf8(std::u32string(1, idiom[static_cast<size_t>(q.idx - 1)]));
}

std::vector<ConfJudge> JudgeData::produceQuestion(const Table<std::string, ConfJudge>& table, engine::Random& random) {
    std::vector<ConfJudge> list;
    for (int i = 0; i < DrawAttempts && list.size() < static_cast<size_t>(QuestionCount); ++i) {
        const int id = random.Range(0, DrawIdLimit);
        const ConfJudge* q = table.Find(std::to_string(id));
        if (!q) continue;
        if (std::any_of(list.begin(), list.end(), [&](const ConfJudge& held) { return held.id == q->id; })) continue;
        list.push_back(*q);
    }
    return list;
}

void JudgeData::BeginRun(std::vector<ConfJudge> questions) {
    IsAnswerWrong = false;
    StartTime = LastTime = TimeUtil::ServerTime();
    CurrentQuestions = std::move(questions);
    saveJudgeState();
}

engine::Task<bool> JudgeData::startGame() {
    if (RemainChances <= 0) co_return false;
    clearErrorIdx();
    CorrectCnt = 0;
    if (!InitMark::Instance().hasNetwork) {
        std::vector<ConfJudge> drawn;
        if (const auto* table = ConfigMgr::Instance().confJudge.Value.get())
            drawn = produceQuestion(*table, engine::Random::Get());
        if (!IsPlayableRun(drawn)) {
            engine::LogWarning("judge: the question table gave no playable run");
            Announce({false, JudgeEvent::BadQuestions, {}, {}});
            co_return false;
        }
        RemainChances -= 1;
        BeginRun(drawn);
        Announce({true, JudgeEvent::None, CurrentQuestions, {}});
        TrackUtil::Track("judge", Json{{"step", "start"}});
        co_return true;
    }
    Requets::JudgeStart request;
    request.uid = PlayerData::Instance().GetUidStr();
    auto ctx = request.Send();
    if (!ctx) co_return false;
    auto reply = ctx->WaitForResponseAsync();
    co_await reply;
    if (ctx->code == ResponseCode::TIMEOUT) {
        engine::LogWarning("send judge start request network error");
        Announce({false, JudgeEvent::NoNetwork, {}, {}});
        co_return false;
    }
    if (ctx->code != ResponseCode::OK) {
        engine::LogWarning("send judge start request failed");
        Announce({false, JudgeEvent::ServerError, {}, {}});
        co_return false;
    }
    engine::LogInfo("send judge start request succeed");
    const Json& r = ctx->response;
    if (!r.is_object() || !r.contains("data") || !r["data"].is_object()) co_return false;
    TrackUtil::Track("judge", Json{{"step", "start"}});
    JudgeStartData data;
    std::string error;
    // A question the game cannot play refuses the whole run: nothing is spent.
    if (!Populate(data, r["data"], &error) || !IsPlayableRun(data.conf)) {
        engine::LogWarning("judge start reply refused: " + (error.empty() ? std::string("unplayable questions") : error));
        Announce({false, JudgeEvent::BadQuestions, {}, {}});
        co_return false;
    }
    RemainChances = data.remainCount;
    BeginRun(std::move(data.conf));
    Announce({true, JudgeEvent::None, CurrentQuestions, {}});
    co_return true;
}

engine::Task<void> JudgeData::finishGame(bool success, int duration) {
    StartTime = 0;
    LastTime = TimeUtil::ServerTime();
    saveJudgeState();
    const std::string wrongIds = WrongIdsText();
    if (success) TrackUtil::Track("judge", Json{{"step", "finish"}, {"duration", duration}});
    if (!InitMark::Instance().hasNetwork) {
        if (success) {
            LocalPassedCount += 1;
            saveJudgeState();
        }
        co_return;
    }
    Requets::JudgeEnd request;
    request.uid = PlayerData::Instance().GetUidStr();
    request.success = success ? "true" : "false";
    request.wrongIds = wrongIds;
    auto ctx = request.Send();
    if (!ctx) co_return;
    auto reply = ctx->WaitForResponseAsync();
    co_await reply;
    if (ctx->code == ResponseCode::OK) {
        engine::LogInfo("send judge finish request succeed");
        if (success) {
            LocalPassedCount += 1;
            saveJudgeState();
        }
    } else if (ctx->code == ResponseCode::TIMEOUT) {
        engine::LogWarning("send judge finish request network error");
        Announce({false, JudgeEvent::NoNetwork, {}, {}});
    } else {
        engine::LogWarning("send judge finish request failed");
        Announce({false, JudgeEvent::ServerError, {}, {}});
    }
}

void JudgeData::FinishOldGame() {
    StartTime = 0;
    RemainChances = DailyChances;
}

void JudgeData::InstallHooks() {
    auto& hooks = ModeHooks::Instance();
    hooks.loadJudgeState = [] { Ins().loadJudgeState(); };
    hooks.parseActivityData = [](const Json& typo) {
        if (!typo.is_object()) {
            Ins().parseData(nullptr);
            return;
        }
        JudgeInitData d;
        std::string error;
        if (!Populate(d, typo, &error)) engine::LogWarning("login judge record stopped at " + error);
        Ins().parseData(&d);
    };
    // The earlier web edition's judge save: each member present replaces the model's value.
    hooks.importWebJudgeState = [](const Json& web) {
        if (!web.is_object()) throw std::invalid_argument("judgeState is not an object");
        JudgeData& d = Ins();
        if (auto it = web.find("chance"); it != web.end())
            if (auto v = engine::JsonNumber<int>(*it)) d.RemainChances = *v;
        if (auto it = web.find("last"); it != web.end())
            if (auto v = engine::JsonNumber<int64_t>(*it)) d.LastTime = *v;
        if (auto it = web.find("localPassedCount"); it != web.end())
            if (auto v = engine::JsonNumber<int>(*it)) d.LocalPassedCount = *v;
        if (auto it = web.find("error"); it != web.end() && it->is_array()) {
            std::vector<int> ids;
            for (const auto& id : *it)
                if (auto v = engine::JsonNumber<int>(id)) ids.push_back(*v);
            d.AnswerErrorIdxs = std::move(ids);
        }
    };
    hooks.judgeSyncState = [] {
        const JudgeData& d = Ins();
        return JudgeSyncState{d.RemainChances, d.LastTime, d.LocalPassedCount};
    };
    auto& home = HomeModes::Instance();
    home.judgeIsInOpenTime = [] { return Ins().isInGameOpenTime(); };
    home.judgeRemainChances = [] { return Ins().RemainChances; };
}

} // namespace game
