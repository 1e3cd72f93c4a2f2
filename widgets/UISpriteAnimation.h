#pragma once

#include <memory>
#include <vector>

#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine {
class Image;
class Sprite;
}  // namespace lumora::engine

namespace lumora {

// Flips an image through a list of sprites at a frame rate, forwards or backwards.
class UISpriteAnimation : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "UISpriteAnimation"; }
    std::shared_ptr<engine::Image> ImageSource;
    int mCurFrame = 0;
    float mDelta = 0;
    float FPS = 5;
    std::vector<std::shared_ptr<engine::Sprite>> SpriteFrames;
    bool IsPlaying = false;
    bool Foward = true;
    bool AutoPlay = false;
    bool Loop = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }
    void Play();
    void PlayReverse();
    void Pause();
    void Resume();
    void Stop();
    void Rewind();
    void SetSprite(int idx);
};

}  // namespace lumora
