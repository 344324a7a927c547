/*
 * Turns a shared model and this object's own pose of it into solids to draw. SetModel copies the
 * materials and rest pose, so changing them here leaves the model alone. AppendSolids first places
 * the nodes in model space, then adds a solid for each primitive that has a shader, blending
 * skinned vertices on the CPU.
 */
#include "engine/models/model_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/data/description.h"
#include "engine/scene/transform.h"

namespace kestu::inline engine {
namespace {

// Expects node matrices in model space. With weights 0.25 and 0.75 on joints that have moved by 0
// and 4 along x, a vertex moves by 3.
std::vector<SolidVertex> Skinned(const Model::Primitive& primitive, std::span<const Model::Joint> joints,
                                 std::span<const Matrix4> nodes) {
    std::vector<Matrix4> moves;
    // The inverse bind matrix takes a vertex into the joint's space, and the node's matrix takes
    // it to where the joint is now.
    for (const Model::Joint& joint : joints) moves.push_back(nodes[joint.Node] * joint.InverseBind);

    std::vector<SolidVertex> vertices = primitive.Vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto& [bound, weights] = primitive.Bindings[i];
        Matrix4 move(0);
        for (int each = 0; each < 4; ++each) move += moves[bound[each]] * weights[each];
        vertices[i].Position = TransformPoint(move, vertices[i].Position);
        vertices[i].Normal = glm::mat3(move) * vertices[i].Normal;
    }
    return vertices;
}

}  // namespace

void ModelRenderer::Describe(Description<ModelRenderer>& type) {
    type.Name("ModelRenderer", Access::Content);
    type.Field("model", &ModelRenderer::SetModel);
}

// Spans taken earlier from Materials or Pose must not be used after this.
void ModelRenderer::SetModel(std::shared_ptr<Model> model) {
    _model = std::move(model);
    _materials = _model ? _model->Materials : std::vector<SolidMaterial>();
    _pose = _model ? _model->RestPose() : std::vector<NodePose>();
}

void ModelRenderer::AppendSolids(std::vector<Solid>& solids, float alpha) {
    if (!_model) return;
    std::vector<Matrix4> placed;
    for (const Model::Node& node : _model->Nodes) {
        // The count placed so far is this node's index. Parents come first, so a parent's matrix
        // is ready.
        const NodePose& pose = _pose[placed.size()];
        const Matrix4 local =
            glm::scale(glm::translate(Matrix4(1), pose.Position) * glm::mat4_cast(pose.Rotation), pose.Scale);
        placed.push_back(node.Parent ? placed[*node.Parent] * local : local);
    }

    // Mirrors z in the model's own space, before the object's transform applies: (0, 0, 1) becomes
    // (0, 0, -1).
    const Matrix4 toWorld = glm::scale(GetTransform().LocalToWorld(), {1, 1, -1});
    _skinned.clear();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Model::Node& node = _model->Nodes[i];
        if (!node.Mesh) continue;
        for (const Model::Primitive& primitive : _model->Meshes[*node.Mesh]) {
            const SolidMaterial& look = _materials[primitive.Material];
            if (look.Shader == Shader::Missing) continue;
            if (node.Skin && !primitive.Bindings.empty()) {
                // Growing _skinned moves the inner vectors but not their elements, so vertices
                // added earlier stay in place.
                const auto& vertices = _skinned.emplace_back(Skinned(primitive, _model->Skins[*node.Skin], placed));
                // The joints have already brought these vertices into model space, so the node's
                // own matrix is left out.
                solids.push_back({vertices, primitive.Indices, &look, toWorld, alpha});
            } else {
                solids.push_back({primitive.Vertices, primitive.Indices, &look, toWorld * placed[i], alpha});
            }
        }
    }
}

}  // namespace kestu::inline engine
