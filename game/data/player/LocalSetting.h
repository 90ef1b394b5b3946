#pragma once
// Settings that belong to this device only, saved whole as one JSON text under
// "local_setting" each time any of them is set.

#include <cstdint>

namespace game {

class LocalSetting {
public:
    static constexpr const char* SAVE_KEY = "local_setting";

    // Loaded on first use; a text that cannot be read is set aside: one that does not parse leaves
    // the defaults, one with a member of the wrong type keeps the members before it.
    static LocalSetting& Instance();

    int chall_title_idx() const { return _chall_title_idx; }
    bool wrongTileGuideDone() const { return _wrongTileGuideDone; }
    bool idleGuideDone() const { return _idleGuideDone; }
    int64_t lastNotifyTime() const { return _lastNotifyTime; }
    int64_t lastJudgeNotifyTime() const { return _lastJudgeNotifyTime; }
    int64_t fakeID() const { return _fakeID; }

    // Each setter saves and flushes, even when the value did not change.
    void set_chall_title_idx(int v);
    void set_wrongTileGuideDone(bool v);
    void set_idleGuideDone(bool v);
    void set_lastNotifyTime(int64_t v);
    void set_lastJudgeNotifyTime(int64_t v);
    void set_fakeID(int64_t v);

    void Save();

    // "_fakeID" is the public field, "fakeID" its property; both name the same value.
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("_fakeID", s._fakeID);
        v("chall_title_idx", s._chall_title_idx);
        v("wrongTileGuideDone", s._wrongTileGuideDone);
        v("idleGuideDone", s._idleGuideDone);
        v("lastNotifyTime", s._lastNotifyTime);
        v("lastJudgeNotifyTime", s._lastJudgeNotifyTime);
        v("fakeID", s._fakeID);
    }

private:
    int _chall_title_idx = 0;
    bool _wrongTileGuideDone = false;
    bool _idleGuideDone = false;
    int64_t _lastNotifyTime = 0;
    int64_t _lastJudgeNotifyTime = 0;
    int64_t _fakeID = 0;
};

} // namespace game
