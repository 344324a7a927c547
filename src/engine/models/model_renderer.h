#pragma once

#include "engine/models/model.h"
#include "engine/scene/component.h"

namespace kestu::inline engine {

/// Shows a model at its object, lit from over the viewer's shoulder. The model's front faces -z, towards the viewer of
/// a canvas, and its unit is the object's.
class ModelRenderer final : public Component {
public:
    static void Describe(Description<ModelRenderer>& type);

    const std::shared_ptr<Model>& GetModel() const { return _model; }
    void SetModel(std::shared_ptr<Model> model);

    /// Its own copies.
    std::span<SolidMaterial> Materials() { return _materials; }
    /// One for each of the model's nodes.
    std::span<NodePose> Pose() { return _pose; }

    /// For the renderer. What it adds is good until the next call.
    void AppendSolids(std::vector<Solid>& solids, float alpha);

private:
    std::shared_ptr<Model> _model;
    std::vector<SolidMaterial> _materials;
    std::vector<NodePose> _pose;
    std::vector<std::vector<SolidVertex>> _skinned;
};

}  // namespace kestu::inline engine
