/*
 * Update collects frame time and, once it exceeds 1 / FPS, moves mCurFrame one step in the current
 * direction and shows that sprite. The playback methods mostly just set IsPlaying and Foward,
 * which Update reads on its next run. Awake must find the image before a sprite can be shown.
 */
#include "widgets/UISpriteAnimation.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace lumora {

void UISpriteAnimation::Awake() {
    ImageSource = gameObject()->GetComponent<engine::Image>();
}

void UISpriteAnimation::Start() {
    if (AutoPlay)
        Play();
    else
        IsPlaying = false;
}

void UISpriteAnimation::Update() {
    if (!IsPlaying || SpriteFrames.empty() || FPS <= 0) return;
    mDelta += engine().time().deltaTime();
    // At 5 FPS a step needs more than 0.2 seconds, and one Update makes at most one step.
    if (mDelta <= 1 / FPS) return;
    mDelta = 0;
    const int n = FrameCount();
    int next = mCurFrame + (Foward ? 1 : -1);
    if (next >= n) {
        if (!Loop) {
            IsPlaying = false;  // the last frame stays shown
            return;
        }
        next = 0;
    } else if (next < 0) {
        if (!Loop) {
            IsPlaying = false;
            return;
        }
        next = n - 1;
    }
    mCurFrame = next;
    SetSprite(mCurFrame);
}

void UISpriteAnimation::Play() {
    IsPlaying = true;
    Foward = true;
}

void UISpriteAnimation::PlayReverse() {
    IsPlaying = true;
    Foward = false;
}

void UISpriteAnimation::Pause() {
    IsPlaying = false;
}

void UISpriteAnimation::Resume() {
    if (!IsPlaying) IsPlaying = true;
}

void UISpriteAnimation::Stop() {
    mCurFrame = 0;
    SetSprite(mCurFrame);
    IsPlaying = false;
}

void UISpriteAnimation::Rewind() {
    mCurFrame = 0;
    SetSprite(mCurFrame);
    Play();
}

// An index out of range or a missing image is ignored, which lets Stop and Rewind ask for frame 0
// of an empty list.
void UISpriteAnimation::SetSprite(int idx) {
    if (idx < 0 || idx >= FrameCount() || !engine::IsAlive(ImageSource)) return;
    ImageSource->setSprite(SpriteFrames[static_cast<size_t>(idx)]);
    ImageSource->SetNativeSize();
}

}  // namespace lumora
