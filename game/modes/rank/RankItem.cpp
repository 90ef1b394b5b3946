#include "game/modes/rank/RankItem.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/net/RemoteImageUI.h"
#include "game/ui/text/TextExt.h"

#include <memory>
#include <string>

namespace game {

namespace {

// How far a daily row's name moves up, over the time taken.
constexpr float kDailyNameLift = 16;

void SetText(const engine::Handle<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

} // namespace

void RankItem::Fields(engine::FieldVisitor& v) {
    ListViewItem::Fields(v);
    v.Field("groupNormal", groupNormal);
    v.Field("groupCombo", groupCombo);
    v.Field("nameLabel", nameLabel);
    v.Field("flowerLabel", flowerLabel);
    v.Field("lvlLabel", lvlLabel);
    v.Field("labelCombo", labelCombo);
    v.Field("rankLabel", rankLabel);
    v.Field("durationLabel", durationLabel);
    v.Field("rank1Icon", rank1Icon);
    v.Field("rank2Icon", rank2Icon);
    v.Field("rank3Icon", rank3Icon);
    v.Field("headImg", headImg);
}

void RankItem::SetData(ListObjectPtr data) {
    data_ = std::move(data);
    if (auto* row = dynamic_cast<RankRow*>(data_.get())) SetData(row->kind, row->info);
}

void RankItem::SetData(RankRowKind kind, const RankItemInfo& info) {
    const bool combo = kind == RankRowKind::Combo;
    SetActive(groupNormal, !combo);
    SetActive(groupCombo, combo);
    if (combo) {
        SetText(labelCombo, std::to_string(info.score) + " 连击");
    } else {
        SetText(flowerLabel, std::to_string(info.flower));
        SetText(lvlLabel, std::to_string(info.level) + "关");
    }
    const bool daily = kind == RankRowKind::Daily;
    if (lvlLabel) lvlLabel->gameObject()->SetActive(kind == RankRowKind::World);
    if (durationLabel) {
        durationLabel->gameObject()->SetActive(daily);
        if (daily) durationLabel->SetText(DurationText(info.duration));
    }
    // The time sits under the name, so a daily row lifts the name to make room.
    if (nameLabel) nameLabel->transform()->anchoredPosition.y = daily ? kDailyNameLift : 0;
    if (nameLabel) TextExt::SetTextWithEllipsis(nameLabel.Get(), info.name);
    SetActive(rank1Icon, info.rank == 1);
    SetActive(rank2Icon, info.rank == 2);
    SetActive(rank3Icon, info.rank == 3);
    if (rankLabel) {
        rankLabel->gameObject()->SetActive(info.rank > 3);
        rankLabel->SetText(RankText(info.rank));
    }
    // The frame is drawn around the picture, so a failed download leaves the frame and the default face.
    if (headImg) headImg->SetUrl(info.headImg);
}

} // namespace game
