/*
 * Ties the component names written in window files to C++ types. RegisterUiWindowComponents makes
 * one unconditional pass over the engine's shared registry and gives it a type and a string per
 * component; the string is the class name, letter for letter. It has to run before a window file
 * that names one of these components is loaded. A new component takes two steps, its header among
 * the includes and a Register line in the function.
 */
#include "game/ui/UiWindowComponents.h"

#include "game/ui/screen/AdjustCamera.h"
#include "game/ui/screen/AdjustCanvas.h"
#include "game/ui/screen/AdjustNotch.h"
#include "game/ui/effects/AnimationAutoDestroyBehaviour.h"
#include "game/ui/effects/BaseEffect.h"
#include "game/ui/effects/BreathEffect.h"
#include "game/ui/dialogs/CommonConfirm.h"
#include "game/ui/dialogs/CommonTip.h"
#include "game/ui/widgets/ContentSwitcherUI.h"
#include "game/ui/effects/Destoryer.h"
#include "game/ui/effects/DisactiveSetter.h"
#include "game/ui/text/Emojis.h"
#include "game/ui/widgets/EmptyGrapic.h"
#include "game/ui/widgets/EnergyBar.h"
#include "game/ui/dialogs/ErrorBox.h"
#include "game/ui/dialogs/EvaluationGameLayer.h"
#include "game/ui/lists/FastListUI_HGridPage.h"
#include "game/ui/lists/FastListUI_HList.h"
#include "game/ui/lists/FastListUI_VGridList.h"
#include "game/ui/lists/FastListUI_VList.h"
#include "game/ui/dialogs/GetCoinDialog.h"
#include "game/ui/lists/GridPageView_Page.h"
#include "game/ui/screen/HairPosFixer.h"
#include "game/ui/widgets/ImageGroupUI.h"
#include "game/ui/widgets/Image_NoDrawingRayCast.h"
#include "game/ui/dialogs/InfoBox.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/NoNextLevelTipLayer.h"
#include "game/ui/dialogs/OkLayer.h"
#include "game/ui/window/OnShowAni.h"
#include "game/ui/widgets/OnlyOneClickButton.h"
#include "game/ui/dialogs/OpenEnergyNoticeLayer.h"
#include "game/ui/settings/OptionLayer.h"
#include "game/ui/settings/OptionMusicBtn.h"
#include "game/ui/settings/OptionSoundBtn.h"
#include "game/ui/lists/PageProgress.h"
#include "game/ui/screen/PositionAlgin.h"
#include "game/ui/widgets/RedDotUI.h"
#include "game/ui/effects/Rotate.h"
#include "game/ui/screen/ScaleBG.h"
#include "game/ui/lists/SelectAbleItem.h"
#include "game/ui/window/ShowWithScale.h"
#include "game/ui/widgets/SizeButton.h"
#include "game/ui/effects/SwingEffect.h"
#include "game/ui/text/TextEx.h"
#include "game/ui/lists/TextListItem.h"
#include "game/ui/text/TextSharper.h"
#include "game/ui/dialogs/TutorialPanel.h"
#include "game/ui/widgets/UIColor.h"
#include "game/ui/widgets/UIEventListener.h"
#include "game/ui/effects/UIGray.h"
#include "game/ui/effects/UIParticle.h"
#include "game/ui/window/UIRoot.h"
#include "game/ui/lists/UIScrollList.h"
#include "game/ui/dialogs/Waiting.h"

#include "engine/ComponentRegistry.h"

namespace game {

void RegisterUiWindowComponents() {
    auto& r = engine::ComponentRegistry::Get();
    // The type is checked when the code is built, the string is not: a class renamed without its
    // string still builds and window files keep working, while a changed string needs those files
    // changed too.
    r.Register<UIRoot>("UIRoot");
    // CommonConfirm and CommonTip look this component up on their own object and skip the entrance
    // when it is absent, so the window file decides whether they animate.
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
    // The entry lets a window file carry the component; opening the window goes by its UIPATH, not
    // by this string.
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
    // Besides being open to window files, this one is added from code by SizeButton::Start.
    r.Register<Image_NoDrawingRayCast>("Image_NoDrawingRayCast");
    r.Register<AnimationAutoDestroyBehaviour>("AnimationAutoDestroyBehaviour");
    r.Register<BreathEffect>("BreathEffect");
    // The spelling is part of the key, as with PositionAlgin, EmptyGrapic and DisactiveSetter:
    // altering the string alone would break the match with window files that use it.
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
    // ListViewItemTest, like PagePoint and UILinePoint, has no include of its own name; the type
    // comes in through another header of the list, so removing an include that looks unneeded can
    // break this function.
    r.Register<ListViewItemTest>("ListViewItemTest");
}

} // namespace game
