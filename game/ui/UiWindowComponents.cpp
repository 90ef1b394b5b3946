#include "game/ui/UiWindowComponents.h"

#include "game/ui/AdjustCamera.h"
#include "game/ui/AdjustCanvas.h"
#include "game/ui/AdjustNotch.h"
#include "game/ui/AnimationAutoDestroyBehaviour.h"
#include "game/ui/BaseEffect.h"
#include "game/ui/BreathEffect.h"
#include "game/ui/CommonConfirm.h"
#include "game/ui/CommonTip.h"
#include "game/ui/ContentSwitcherUI.h"
#include "game/ui/Destoryer.h"
#include "game/ui/DisactiveSetter.h"
#include "game/ui/Emojis.h"
#include "game/ui/EmptyGrapic.h"
#include "game/ui/EnergyBar.h"
#include "game/ui/ErrorBox.h"
#include "game/ui/EvaluationGameLayer.h"
#include "game/ui/FastListUI_HGridPage.h"
#include "game/ui/FastListUI_HList.h"
#include "game/ui/FastListUI_VGridList.h"
#include "game/ui/FastListUI_VList.h"
#include "game/ui/GetCoinDialog.h"
#include "game/ui/GridPageView_Page.h"
#include "game/ui/HairPosFixer.h"
#include "game/ui/ImageGroupUI.h"
#include "game/ui/Image_NoDrawingRayCast.h"
#include "game/ui/InfoBox.h"
#include "game/ui/MessageBox.h"
#include "game/ui/NoNextLevelTipLayer.h"
#include "game/ui/OkLayer.h"
#include "game/ui/OnShowAni.h"
#include "game/ui/OnlyOneClickButton.h"
#include "game/ui/OpenEnergyNoticeLayer.h"
#include "game/ui/OptionLayer.h"
#include "game/ui/OptionMusicBtn.h"
#include "game/ui/OptionSoundBtn.h"
#include "game/ui/PageProgress.h"
#include "game/ui/PositionAlgin.h"
#include "game/ui/RedDotUI.h"
#include "game/ui/Rotate.h"
#include "game/ui/ScaleBG.h"
#include "game/ui/SelectAbleItem.h"
#include "game/ui/ShowWithScale.h"
#include "game/ui/SizeButton.h"
#include "game/ui/SwingEffect.h"
#include "game/ui/TextEx.h"
#include "game/ui/TextListItem.h"
#include "game/ui/TextSharper.h"
#include "game/ui/TutorialPanel.h"
#include "game/ui/UIColor.h"
#include "game/ui/UIEventListener.h"
#include "game/ui/UIGray.h"
#include "game/ui/UIParticle.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UIScrollList.h"
#include "game/ui/Waiting.h"

#include "engine/ComponentRegistry.h"

namespace game {

void RegisterUiWindowComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<UIRoot>("UIRoot");
    r.Register<OnShowAni>("OnShowAni");
    r.Register<AdjustCamera>("AdjustCamera");
    r.Register<AdjustCanvas>("AdjustCanvas");
    r.Register<AdjustNotch>("AdjustNotch");
    r.Register<ScaleBG>("ScaleBG");
    r.Register<HairPosFixer>("HairPosFixer");
    r.Register<PositionAlgin>("PositionAlgin");
    r.Register<InfoBox>("InfoBox");
    r.Register<RedDotUI>("RedDotUI");
    r.Register<EnergyBar>("EnergyBar");
    r.Register<ImageGroupUI>("ImageGroupUI");
    r.Register<ContentSwitcherUI>("ContentSwitcherUI");
    r.Register<PagePoint>("PagePoint");
    r.Register<PageProgress>("PageProgress");
    r.Register<UIColor>("UIColor");
    r.Register<UIGray>("UIGray");
    r.Register<UILinePoint>("UILinePoint");
    r.Register<EmptyGrapic>("EmptyGrapic");
    r.Register<Waiting>("Waiting");
    r.Register<ErrorBox>("ErrorBox");
    r.Register<CommonConfirm>("CommonConfirm");
    r.Register<CommonTip>("CommonTip");
    r.Register<OkLayer>("OkLayer");
    r.Register<MessageBox>("MessageBox");
    r.Register<TextEx>("TextEx");
    r.Register<Emojis>("Emojis");
    r.Register<TextSharper>("TextSharper");
    r.Register<OnlyOneClickButton>("OnlyOneClickButton");
    r.Register<SizeButton>("SizeButton");
    r.Register<ShowWithScale>("ShowWithScale");
    r.Register<UIEventListener>("UIEventListener");
    r.Register<Image_NoDrawingRayCast>("Image_NoDrawingRayCast");
    r.Register<AnimationAutoDestroyBehaviour>("AnimationAutoDestroyBehaviour");
    r.Register<BreathEffect>("BreathEffect");
    r.Register<Destoryer>("Destoryer");
    r.Register<DisactiveSetter>("DisactiveSetter");
    r.Register<EvaluationGameLayer>("EvaluationGameLayer");
    r.Register<FastListUI_HGridPage>("FastListUI_HGridPage");
    r.Register<FastListUI_HList>("FastListUI_HList");
    r.Register<FastListUI_VGridList>("FastListUI_VGridList");
    r.Register<FastListUI_VList>("FastListUI_VList");
    r.Register<GetCoinDialog>("GetCoinDialog");
    r.Register<GridPageView_Page>("GridPageView_Page");
    r.Register<NoNextLevelTipLayer>("NoNextLevelTipLayer");
    r.Register<OpenEnergyNoticeLayer>("OpenEnergyNoticeLayer");
    r.Register<OptionLayer>("OptionLayer");
    r.Register<OptionMusicBtn>("OptionMusicBtn");
    r.Register<OptionSoundBtn>("OptionSoundBtn");
    r.Register<Rotate>("Rotate");
    r.Register<SelectAbleItem>("SelectAbleItem");
    r.Register<SwingEffect>("SwingEffect");
    r.Register<TextListItem>("TextListItem");
    r.Register<TutorialPanel>("TutorialPanel");
    r.Register<UIParticle>("UIParticle");
    r.Register<UIScrollList>("UIScrollList");
    r.Register<ListViewItemTest>("ListViewItemTest");
}

} // namespace game
