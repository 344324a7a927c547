/*
 * Poses a model's nodes at each update from the current clip, and changes clips by a list of
 * transitions. `Update` moves time on, takes at most one transition, lays the clip over the rest
 * pose, and blends that with the pose kept by `Take`. `_time` starts again at each transition, so
 * it measures both the clip and the blend.
 */
#include "engine/models/animator.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/data/description.h"

namespace kestu::inline engine {

void Animator::Transition::Describe(Description<Transition>& type) {
    type.Field("from", &Transition::From);
    type.Field("to", &Transition::To);
    type.Field("trigger", &Transition::Trigger);
    type.Field("when", &Transition::When);
    type.Field("unless", &Transition::Unless);
    type.Field("float", &Transition::Float);
    type.Field("above", &Transition::Above);
    type.Field("below", &Transition::Below);
    type.Field("blend", &Transition::Blend);
}

void Animator::Describe(Description<Animator>& type) {
    type.Name("Animator", Access::Content);
    type.Field("renderer", &Animator::_renderer);
    type.Field("clip", &Animator::_clip);
    type.Field("once", &Animator::_once);
    type.Field("transitions", &Animator::_transitions);
}

// A name that was never set reads as 0, so conditions can be tested before any value arrives.
float Animator::GetFloat(const std::string& name) const {
    const auto found = _values.find(name);
    return found == _values.end() ? 0 : found->second;
}

void Animator::OnCreate() {
    if (!_renderer) _renderer = Owner().GetComponentInChildren<ModelRenderer>(Among::All);
}

void Animator::Update() {
    if (!_renderer || !_renderer->GetModel()) return;
    const Model& model = *_renderer->GetModel();
    _time += Clock::Current().DeltaTime();

    const Model::Clip* clip = model.FindClip(_clip);
    // A clip that the model lacks counts as played, so a transition without conditions can still
    // lead out of it.
    const bool hasPlayed = !clip || _time >= clip->Length;
    // The first transition in the list that holds wins, so their order is their priority.
    const auto next =
        std::ranges::find_if(_transitions, [&](const Transition& each) { return Holds(each, hasPlayed); });
    if (next != _transitions.end()) {
        Take(*next);
        clip = model.FindClip(_clip);
    }

    const std::span<NodePose> pose = _renderer->Pose();
    // Starting from rest keeps the last update's pose from lingering in nodes that the clip does
    // not set.
    std::ranges::transform(model.Nodes, pose.begin(), &Model::Node::Rest);
    if (clip) {
        // A clip of 2 seconds at time 5 is shown at 1. One without length must not loop, as the
        // remainder of a division by 0 is no number.
        const bool loops = clip->Length > 0 && std::ranges::count(_once, _clip) == 0;
        clip->Apply(loops ? std::fmod(_time, clip->Length) : _time, pose);
    }
    // A blend of 0 ends here, before it could be divided by. A kept pose of another size, as after
    // a change of model, cannot be matched node by node.
    if (_time >= _blend || _blendFrom.size() != pose.size()) return;
    for (std::size_t i = 0; i < pose.size(); ++i) {
        const float share = _time / _blend;
        pose[i] = {glm::mix(_blendFrom[i].Position, pose[i].Position, share),
                   glm::slerp(_blendFrom[i].Rotation, pose[i].Rotation, share),
                   glm::mix(_blendFrom[i].Scale, pose[i].Scale, share)};
    }
}

bool Animator::Holds(const Transition& transition, bool hasPlayed) const {
    // Bound by position, so these names must follow the order of the fields in `Transition`.
    const auto& [from, to, trigger, when, unless, number, above, below, blend] = transition;
    // An empty `from` fits every clip except the target itself, which would otherwise start over
    // at each update while the conditions hold.
    if (from.empty() ? to == _clip : from != _clip) return false;
    if (trigger.empty() && when.empty() && unless.empty() && number.empty()) return hasPlayed;
    return (trigger.empty() || _triggers.contains(trigger)) && (when.empty() || GetBool(when)) &&
           (unless.empty() || !GetBool(unless)) && (!above || GetFloat(number) > *above) &&
           (!below || GetFloat(number) < *below);
}

void Animator::Take(const Transition& transition) {
    // Taking the transition uses up its trigger, so it does not set off another one.
    _triggers.erase(transition.Trigger);
    _clip = transition.To;
    _time = 0;
    _blend = transition.Blend;
    // The renderer still holds the pose of the last update here, so a transition in the middle of
    // a blend goes on from the mixture without a jump.
    _blendFrom.assign(_renderer->Pose().begin(), _renderer->Pose().end());
}

}  // namespace kestu::inline engine
