/*
 * Passes engine callbacks on to plain event hooks and empties the main-thread action queue. Two
 * components on one root object forward their frame, fixed and destroy calls to the Updater, which
 * raises the matching event. The constructor finds or builds that object and links both components
 * back to the Updater.
 */
#include "game/core/Updater.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/core/HandlerFailure.h"

namespace game {

Updater& Updater::Instance() {
    return engine::Runtime::Current().Singleton<Updater>();
}

Updater::Updater() : actions(engine::Runtime::Current().mainThreadQueue()) {
    auto* go = engine::GameObject::FindRoot("updater");
    if (!go) {
        go = engine::GameObject::Create("updater");
        go->AddComponent<PreUpdater>();
        go->AddComponent<PostUpdater>();
    }
    // An object found under that name may lack either component, so both are looked up and added
    // if missing.
    auto* pre = go->GetComponent<PreUpdater>();
    auto* post = go->GetComponent<PostUpdater>();
    if (!pre) pre = go->AddComponent<PreUpdater>();
    if (!post) post = go->AddComponent<PostUpdater>();
    pre->updater = this;
    post->updater = this;
    proxy = post;
    go->dontDestroyOnLoad = true;
}

void Updater::PostUpdate() {
    OnPostUpdate.Invoke();
    // Drains after the hooks, so actions they post run in the same frame.
    Update();
}

void Updater::Update() {
    actions.Drain();
}

void Updater::PreDestroy() {
    OnPreDestroy.Invoke();
    OnPreUpdate.Clear();
    OnPreDestroy.Clear();
}

void Updater::PostDestroy() {
    OnPostDestroy.Invoke();
    OnPostUpdate.Clear();
    OnPostDestroy.Clear();
}

void PreUpdater::Update() {
    if (updater) updater->PreUpdate();
}
void PreUpdater::FixedUpdate() {
    if (updater) updater->PreFixedUpdate();
}
void PreUpdater::OnDestroy() {
    if (updater) updater->PreDestroy();
}
void PostUpdater::LateUpdate() {
    if (updater) updater->PostUpdate();
}
void PostUpdater::FixedUpdate() {
    if (updater) updater->PostFixedUpdate();
}
void PostUpdater::OnDestroy() {
    if (updater) updater->PostDestroy();
}

} // namespace game
