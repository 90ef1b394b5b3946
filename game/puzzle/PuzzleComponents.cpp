#include "game/puzzle/PuzzleComponents.h"

#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/ComboBar.h"
#include "game/puzzle/FinishLayer.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/IdiomWord.h"
#include "game/puzzle/WordDetail.h"
#include "game/puzzle/WordMenuPannel.h"
#include "game/puzzle/Headbar.h"
#include "game/puzzle/HintBtn.h"
#include "game/puzzle/HintCount.h"
#include "game/puzzle/Toolbar.h"
#include "game/puzzle/InGame.h"
#include "game/puzzle/CreaterBar.h"
#include "game/puzzle/HintBubble.h"
#include "game/puzzle/LayoutManager.h"
#include "game/puzzle/LevelSign.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TileBlocker.h"
#include "game/puzzle/TilesManager.h"
#include "game/puzzle/TipActor.h"
#include "game/puzzle/TipBubble.h"
#include "game/puzzle/Title.h"

#include "engine/ComponentRegistry.h"
#include "game/core/EventBus.h"
#include "game/core/TimerTool.h"

namespace game {

void RegisterPuzzleComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<EventBus>("EventBus");
    r.Register<TileActor>("TileActor");
    r.Register<TileBlocker>("TileBlocker");
    r.Register<AnswerTile>("AnswerTile");
    r.Register<TipActor>("TipActor");
    r.Register<TipBubble>("TipBubble");
    r.Register<HintBubble>("HintBubble");
    r.Register<LayoutManager>("LayoutManager");
    r.Register<CreaterBar>("CreaterBar");
    r.Register<TileLayoutEntry>("TileLayoutEntry");
    r.Register<TilesManager>("TilesManager");
    r.Register<GameController>("GameController");
    r.Register<InGame>("InGame");
    r.Register<Headbar>("Headbar");
    r.Register<Toolbar>("Toolbar");
    r.Register<HintBtn>("HintBtn");
    r.Register<HintCount>("HintCount");
    r.Register<ComboBar>("ComboBar");
    r.Register<FinishLayer>("FinishLayer");
    r.Register<LevelSign>("LevelSign");
    r.Register<Title>("Title");
    r.Register<IdiomWord>("IdiomWord");
    r.Register<WordDetail>("WordDetail");
    r.Register<WordMenuPannel>("WordMenuPannel");
    r.Register<TimerTool>("TimerTool");
    r.Register<TipBubble>("TipBubble");
}

} // namespace game
