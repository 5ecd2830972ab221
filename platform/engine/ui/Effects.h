#pragma once
// Stand-ins for the particle effects and skeletal animations of the UI. Both run
// on unscaled time by default: they play over a paused level.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Events.h"
#include "platform/engine/ui/Graphic.h"

namespace engine::ui {

// A burst of sprites flying out from the centre and fading.
class UIParticle : public Graphic {
public:
    UIParticle();
    void Start() override;
    void Update() override;

    float duration = 1.0f;  // seconds per cycle
    bool loop = false;
    bool playOnStart = false;
    bool unscaledTime = true;
    int count = 12;
    float speed = 400;  // canvas units per second
    float size = 24;
    std::string sprite = "star";

    void Play();
    void Stop();  // stops at once and reports it
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    float time() const { return time_; }
    Event<> onStopped;

    void PopulateMesh(MeshBuilder& mb) const override;

private:
    bool playing_ = false;
    float time_ = 0;
};

// Clip lengths and skins of one skeletal animation, from data.
struct SkeletonData {
    struct Clip {
        std::string name;
        float duration = 1.0f;
    };
    std::vector<std::string> skins;
    std::vector<Clip> clips;
    std::string figure = "hand";  // what the stand-in draws: "hand", "banner" or "burst"
};

class SkeletonGraphic;

// One playing clip.
class TrackEntry {
public:
    const std::string& animationName() const { return name_; }
    bool loop() const { return loop_; }
    float duration() const { return duration_; }
    float trackTime() const { return time_; }
    // Raised at the end of a clip, and at the end of every cycle of a looping one.
    Event<TrackEntry&> Complete;

private:
    friend class SkeletonGraphic;
    std::string name_;
    bool loop_ = false;
    float duration_ = 0, time_ = 0;
    bool completed_ = false;
};

class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic();
    void Update() override;

    void SetData(SkeletonData data);
    const SkeletonData& data() const { return data_; }
    bool unscaledTime = true;
    std::string initialSkinName;

    // Back to the set-up pose: tracks cleared, the initial skin applied.
    void Initialize(bool overwrite);
    bool SetSkin(const std::string& name);
    const std::string& skin() const { return skin_; }

    // A clip unknown to the data logs and plays as an empty clip that ends on the
    // next frame, so flows waiting for its end go on.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTracks();
    // Seconds; 0 (and a log line) for an unknown clip.
    float AnimationDuration(const std::string& name) const;
    // Raised for every track entry that completes.
    Event<TrackEntry&> Complete;

    void PopulateMesh(MeshBuilder& mb) const override;

private:
    const SkeletonData::Clip* FindClip(const std::string& name) const;
    SkeletonData data_;
    std::string skin_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
};

}  // namespace engine::ui
