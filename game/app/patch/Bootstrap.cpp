#include "game/app/patch/Bootstrap.h"

#include "game/app/patch/GameBootstrap.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace game {

namespace {

std::string BuiltAbi() {
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "aarch64";
#else
    return "unknown";
#endif
}

Bootstrap::Calls StandIns() {
    Bootstrap::Calls c;
    c.abi = BuiltAbi;
    c.useDataDir = [](const std::string&, const std::string&) {
        return std::string("no loader: this game was not started by its executable");
    };
    c.restart = [] { engine::LogWarning("restart: no loader to restart the game"); };
    c.verify = [](std::string_view, std::string_view) { return false; };
    return c;
}

} // namespace

Bootstrap::Calls& Bootstrap::calls() {
    struct Holder {
        Calls calls = StandIns();
    };
    return engine::Runtime::Current().Singleton<Holder>().calls;
}

std::string Bootstrap::get_arch_abi() {
    return calls().abi();
}

std::string Bootstrap::use_data_dir(const std::string& dataPath, const std::string& apkPath) {
    return calls().useDataDir(dataPath, apkPath);
}

void Bootstrap::restartApp() {
    engine::LogWarning("restarting the game");
    calls().restart();
}

bool Bootstrap::VerifyPatch(std::string_view data, std::string_view signature) {
    return calls().verify(data, signature);
}

const std::filesystem::path& Bootstrap::codeDir() {
    return calls().codeDir;
}

void Bootstrap::Connect(const GameBootstrap* loader) {
    if (!loader || loader->entryVersion != kGameEntryVersion) return;
    Calls c;
    c.abi = [f = loader->get_arch_abi] { return std::string(f ? f() : ""); };
    c.useDataDir = [f = loader->use_data_dir](const std::string& data, const std::string& apk) {
        const char* r = f ? f(data.c_str(), apk.c_str()) : "the loader cannot switch code";
        return std::string(r ? r : "");
    };
    c.restart = [f = loader->restartApp] {
        if (f) f();
    };
    c.verify = [f = loader->verify_patch](std::string_view data, std::string_view sig) {
        return f && f(reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                      reinterpret_cast<const unsigned char*>(sig.data()), sig.size()) == 1;
    };
    if (loader->codeDir) c.codeDir = loader->codeDir;
    calls() = std::move(c);
    if (loader->startNote && *loader->startNote) engine::LogWarning(std::string("loader: ") + loader->startNote);
}

void Bootstrap::Substitute(Calls calls_) {
    calls() = std::move(calls_);
}

} // namespace game
