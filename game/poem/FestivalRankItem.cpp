#include "game/poem/FestivalRankItem.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/net/RemoteImageUI.h"
#include "game/ui/text/TextExt.h"

#include <string>

namespace game {

void FestivalRankItem::Fields(engine::FieldVisitor& v) {
    v.Field("nameLabel", nameLabel);
    v.Field("lvlLabel", lvlLabel);
    v.Field("rankLabel", rankLabel);
    v.Field("rank1Icon", rank1Icon);
    v.Field("rank2Icon", rank2Icon);
    v.Field("rank3Icon", rank3Icon);
    v.Field("headImg", headImg);
}

void FestivalRankItem::SetData(const RankItemInfo& info) {
    if (nameLabel) TextExt::SetTextWithEllipsis(nameLabel.Get(), info.name);
    if (lvlLabel) lvlLabel->SetText(std::to_string(info.score) + "分");
    const engine::Handle<engine::GameObject>* medals[] = {&rank1Icon, &rank2Icon, &rank3Icon};
    for (int i = 0; i < 3; ++i)
        if (*medals[i]) (*medals[i])->SetActive(info.rank == i + 1);
    if (rankLabel) {
        rankLabel->gameObject()->SetActive(info.rank > 3);
        rankLabel->SetText(RankText(info.rank));
    }
    if (headImg) headImg->SetUrl(info.headImg);
}

} // namespace game
