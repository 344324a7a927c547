/*
 * Samples clips into poses, finds clips by name and resolves a model named in data. Apply writes
 * only what the clip's channels drive, so the pose must already hold a value for every node, such
 * as RestPose gives.
 */
#include "engine/models/model.h"

#include <algorithm>

#include "engine/data/resources.h"

namespace kestu::inline engine {

void Model::Clip::Apply(float time, std::span<NodePose> pose) const {
    for (const Channel& channel : Channels) {
        // With keys at 0, 1 and 2, a time of 1.5 lies between keys 1 and 2 with a share of 0.5.
        // Before the first key or from the last one on, both ends are the same key, so the span is
        // 0 and that key's value holds.
        const auto after = std::ranges::upper_bound(channel.Times, time) - channel.Times.begin();
        const auto from = std::max<std::ptrdiff_t>(after - 1, 0), to = std::min(after, std::ssize(channel.Times) - 1);
        const float span = channel.Times[to] - channel.Times[from];
        const float share = channel.Steps || span <= 0 ? 0 : (time - channel.Times[from]) / span;

        const Vector4 a = channel.Values[from], b = channel.Values[to];
        NodePose& node = pose[channel.Node];
        switch (channel.Drives) {
            case Channel::Property::Position: node.Position = glm::mix(a, b, share); break;
            case Channel::Property::Scale: node.Scale = glm::mix(a, b, share); break;
            case Channel::Property::Rotation:
                node.Rotation = glm::normalize(glm::slerp(Quaternion(a.w, a), Quaternion(b.w, b), share));
        }
    }
}

std::vector<NodePose> Model::RestPose() const {
    std::vector<NodePose> pose(Nodes.size());
    std::ranges::transform(Nodes, pose.begin(), &Node::Rest);
    return pose;
}

const Model::Clip* Model::FindClip(std::string_view name) const {
    const auto found = std::ranges::find(Clips, name, &Clip::Name);
    return found == Clips.end() ? nullptr : &*found;
}

void ReadData(const DataValue& value, std::shared_ptr<Model>& out) {
    out = value.IsNull() ? nullptr : value.Files().Shared<Model>(value.Text(), Model::Decode);
}

}  // namespace kestu::inline engine
