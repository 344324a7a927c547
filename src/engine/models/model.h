#pragma once

#include <optional>
#include <stdexcept>

#include "engine/graphics/solid.h"
#include "engine/math/rotation.h"

namespace kestu::inline engine {

class ModelError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Where one of a model's nodes is within its parent.
struct NodePose {
    Vector3 Position;
    Quaternion Rotation;
    Vector3 Scale{1};
};

/// A 3-D model in its file's own right-handed space, shared by std::shared_ptr. Every index in it is valid.
struct Model {
    struct Binding {
        glm::ivec4 Joints;
        Vector4 Weights;
    };
    struct Primitive {
        std::vector<SolidVertex> Vertices;
        /// One a vertex, if it can be skinned.
        std::vector<Binding> Bindings;
        std::vector<std::uint32_t> Indices;
        int Material = 0;
    };
    struct Joint {
        int Node;
        Matrix4 InverseBind;
    };
    struct Node {
        /// Comes before its children.
        std::optional<int> Parent;
        NodePose Rest;
        std::optional<int> Mesh, Skin;
    };
    struct Channel {
        enum class Property { Position, Rotation, Scale };

        int Node;
        Property Drives;
        bool Steps;
        /// Ascending, and at least one.
        std::vector<float> Times;
        std::vector<Vector4> Values;
    };
    struct Clip {
        /// Changes the nodes that it drives.
        void Apply(float time, std::span<NodePose> pose) const;

        std::string Name;
        float Length = 0;
        std::vector<Channel> Channels;
    };

    /// From binary glTF, on any thread. It reads no other file, and leaves out morph targets, cameras and lights.
    /// Throws ModelError.
    static std::shared_ptr<Model> Decode(std::string_view glb);

    std::vector<NodePose> RestPose() const;
    const Clip* FindClip(std::string_view name) const;

    std::vector<Node> Nodes;
    std::vector<std::vector<Primitive>> Meshes;
    std::vector<std::vector<Joint>> Skins;
    std::vector<SolidMaterial> Materials;
    std::vector<Clip> Clips;
    /// What the file asks for that is not drawn, such as normal maps or an extension: each named once.
    std::vector<std::string> Undrawn;
    /// Roughly the memory that it takes.
    std::size_t Bytes = 0;
};

/// The name of a .glb file, with its extension.
void ReadData(const DataValue& value, std::shared_ptr<Model>& out);

}  // namespace kestu::inline engine
