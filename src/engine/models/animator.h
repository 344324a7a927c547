#pragma once

#include <map>
#include <set>

#include "engine/models/model_renderer.h"

namespace kestu::inline engine {

/// Plays one of a model's clips at a time, and changes to another as its parameters say.
class Animator final : public Component {
public:
    /// The first whose conditions all hold is taken. One without conditions is taken when its clip has played once.
    struct Transition {
        static void Describe(Description<Transition>& type);

        /// Clips. Without a `From`, it leads from any but `To`.
        std::string From, To;
        /// The names of a trigger, which it uses up; a bool that must be on; one that must be off; and a float.
        std::string Trigger, When, Unless, Float;
        std::optional<float> Above, Below;
        /// Seconds over which the old pose gives way.
        float Blend = 0.2f;
    };

    static void Describe(Description<Animator>& type);

    const std::string& CurrentClip() const { return _clip; }

    void SetTrigger(const std::string& name) { _triggers.insert(name); }
    void ResetTrigger(const std::string& name) { _triggers.erase(name); }
    bool GetBool(const std::string& name) const { return GetFloat(name) != 0; }
    void SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1 : 0); }
    /// 0 until it is set.
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _values[name] = value; }

private:
    void OnCreate() override;
    void Update() override;

    bool Holds(const Transition& transition, bool hasPlayed) const;
    void Take(const Transition& transition);

    Ref<ModelRenderer> _renderer;
    std::vector<Transition> _transitions;
    /// Clips that stop at their end; the others loop.
    std::vector<std::string> _once;
    std::set<std::string> _triggers;
    std::map<std::string, float> _values;

    std::string _clip;
    float _time = 0;
    float _blend = 0;
    std::vector<NodePose> _blendFrom;
};

}  // namespace kestu::inline engine
