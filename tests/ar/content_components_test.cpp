/*
 * Plays with a bundle object on a shown scene, using touches, messages and changes of tracking,
 * and reads the effect from its transform, animator and sound. The object is described in YAML by
 * each test and is called "It". Several expected values depend on how much time has passed, so the
 * waits and the durations in the YAML must be changed together.
 */
#include "ar/shown_scene.h"
#include "engine/base/files.h"
#include "engine/canvas/canvas_group.h"
#include "engine/media/audio_source.h"
#include "engine/models/animator.h"
#include "support/test_video.h"

namespace kestu::test {
namespace {

class ContentComponents : public ShownScene {
protected:
    Transform& It() const { return App.Find("It").GetTransform(); }
    void Send(const char* operation, const std::optional<std::string>& argument = {}) const {
        App.Find("It").Broadcast(operation, argument, Access::Content);
    }

    // Half of a screen 360 wide. The object lies under this point, so touches here land on its
    // collider.
    static constexpr Vector2 kMiddle{180, 320};
};

TEST_F(ContentComponents, AnObjectTurnsUnderOneFingerOnItsColliderAndComesBack) {
    ShowObject("transform: {}\nSphereCollider: {radius: 50}\nTouchToRotate: {rotationAxes: Up, resetOnIdle: true}");
    // None of these three may turn it: a drag that misses the collider, two fingers that keep
    // their distance, and a vertical drag, which has no part in a turn about the up axis.
    App.Drag({20, 150}, {80, 150});
    App.Pinch(kMiddle, {10, 0}, {10, 0});
    App.Drag(kMiddle, kMiddle + Vector2(0, 30));
    EXPECT_THAT(It().LocalEulerAngles(), IsNear(Vector3()));

    // Its near side goes with the finger.
    App.Drag(kMiddle, kMiddle + Vector2(30, 0));
    // A drag of 30 pixels turns it by -30 degrees, which reads as 330.
    EXPECT_NEAR(It().LocalEulerAngles().y, 330, 0.1f);
    App.Wait(1.5f);
    EXPECT_NEAR(It().LocalEulerAngles().y, 330, 0.1f);
    App.Wait(2.6f);
    // It has come back between 1.5 and 4.1 seconds after the drag. A direction is compared because
    // an angle close to zero may read as almost 360.
    EXPECT_THAT(It().LocalRotation() * kRight, IsNear(kRight));
}

TEST_F(ContentComponents, APinchScalesWithinItsLimits) {
    ShowObject("transform: {}\nTouchToScale:");
    App.Pinch(kMiddle, {30, 0}, {60, 0});
    EXPECT_EQ(It().LocalScale(), Vector3(2));
    // The fingers close to half their distance, yet the result is 0.5 and not 1: the scale of 2
    // from the first pinch is not simply halved.
    App.Pinch(kMiddle, {0, 60}, {0, 30});
    EXPECT_EQ(It().LocalScale(), Vector3(0.5f));
    Send("ResetScale");
    Send("SetInteractable", "false");
    App.Pinch(kMiddle, {30, 0}, {60, 0});
    EXPECT_EQ(It().LocalScale(), Vector3(1));
}

TEST_F(ContentComponents, TransitionsPlayOnMessagesAndOnTracking) {
    ShowObject(
        R"(
transform: {}
TransitionPosition: {targetValue: [90, 0, 0], looping: true}
TransitionFade: {targetValue: 0.25}
TrackingChangeScale: {trackedScale: 1, untrackedScale: 3, untrackedTransitionDuration: 1}
TrackingChangedListener: {onTrackingLost: self.TransitionPosition.ReverseOnce}
LookAtTransform:
)",
        R"(, {"name": "Go", "size": [50, 50, 0], "button": {"action": 4, "target": "It", "message": "PlayOver,3"}})");
    App.Tap("Go");
    App.Wait(4);
    // PlayOver,3 covers the 90 units in 3 seconds, and looping then turns it round. After 4
    // seconds it is one second into the way back: 90 - 30 = 60. The tolerance is about a thirtieth
    // of a second's travel.
    EXPECT_NEAR(It().LocalPosition().x, 60, 1.1f);
    EXPECT_EQ(App.Get<CanvasGroup>("It").Alpha(), 0.25f);
    EXPECT_THAT(It().Forward(), IsNear(glm::normalize(It().Position() - Camera::Main()->GetTransform().Position())));

    Track(false);
    App.Wait(0.5f);
    // Halfway through the one second from scale 1 to scale 3.
    EXPECT_NEAR(It().LocalScale().x, 2, 0.05f);
    App.Wait(2);
    EXPECT_EQ(It().LocalPosition(), Vector3());
    Send("SetAsUntracked");
    App.Step();
    EXPECT_EQ(It().LocalScale(), Vector3(1));
}

TEST_F(ContentComponents, ATapReachesTheAnimatorAndTheSounds) {
    const TemporaryFolder files;
    WriteTestVideo(files / "sound.mp4", {.Seconds = 0.5});
    ShowObject(R"(
transform: {scale: 100}
ModelRenderer: {model: /a.glb}
BoxCollider:
Animator: {clip: Rest, transitions: [{to: Slide, when: Going}, {to: Rest, unless: Going}]}
AnimatorConnector: {animator: self}
AudioConnector: {audioClips: [/a.m4a]}
ColliderInputListener: {onClick: [self.ToggleBool: Going, self.PlayNextClip]}
)",
               "", {{"a.m4a", *ReadWholeFile(files / "sound.mp4")}});
    const auto& sound = App.Get<AudioSource>("It");
    // Each tap flips Going: true leads to Slide, false back to Rest. The list has one clip, so the
    // next clip after it is the same one again. The sound lasts half a second and has ended before
    // the second tap, which must therefore start it anew.
    for (const char* clip : {"Slide", "Rest"}) {
        App.Tap(kMiddle);
        App.Step();
        EXPECT_EQ(App.Get<Animator>("It").CurrentClip(), clip);
        EXPECT_TRUE(sound.IsPlaying());
        App.Wait(1);
    }
    // Clips count from 0, so 1 is past the end of this list and starts nothing.
    Send("PlayClip", "1");
    EXPECT_FALSE(sound.IsPlaying());
    Send("PlayRandomClip");
    EXPECT_TRUE(sound.IsPlaying());
}

}  // namespace

}  // namespace kestu::test
