/*
 * Keeps the scene tree: which list owns an object, whether it is active, and which components it
 * holds. The owner is the parent's _children or, without a parent, the current World's _roots, and
 * Siblings picks between them by _parent; moves detach from one list and insert into another.
 * Activity is cached in _activeInHierarchy, which RefreshActivity updates for a whole subtree
 * before any component reconciles. Destroy only queues the object, and World frees it later.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/data/description.h"
#include "engine/data/type_registry.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"

namespace kestu::inline engine {

void SceneObject::Describe(Description<SceneObject>& type) {
    type.Name("SceneObject", Access::Content);
    type.Operation("SetActive", &SceneObject::SetActive, Access::Content);
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent, TransformKind kind) {
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
    SceneObject& object = *owned;
    object._parent = parent;
    object._scene = World::Current()._mainScene;
    object._layer = parent ? parent->_layer : 0;
    // Set before any component is added, because AddComponent reconciles it at once.
    object._activeInHierarchy = !parent || parent->_activeInHierarchy;
    object.Siblings().push_back(std::move(owned));

    if (kind == TransformKind::Rect) {
        object._rect = &object.AddComponent<RectTransform>();
    } else {
        object.AddComponent<Transform>();
    }
    object.GetTransform().OnParentChanged();
    return object;
}

SceneObject::~SceneObject() = default;

int CheckedLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::invalid_argument("A layer is a number from 0 to 31.");
    return layer;
}

void SceneObject::SetActive(bool active) {
    _active = active;
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    const auto due = [](const SceneObject& object) {
        return object._active && !object._retired && (!object._parent || object._parent->_activeInHierarchy);
    };
    // If this flag stays, so do those below, which depend on it.
    if (_activeInHierarchy == due(*this)) return;

    // Every flag first, so that the first component to hear of it already sees the whole tree changed.
    std::vector<Component*> affected;
    // Subtree lists parents first, so due reads a parent's new flag. A child whose own switch is
    // off stays inactive when its parent comes on.
    for (SceneObject* object : Subtree()) {
        if (object->_activeInHierarchy == due(*object)) continue;
        object->_activeInHierarchy = !object->_activeInHierarchy;
        for (const auto& component : object->_components) affected.push_back(component.get());
    }
    for (Component* component : affected) component->Reconcile();
}

void SceneObject::Destroy() {
    World::Current().DestroyLater(*this);
}

void SceneObject::KeepAcrossScenes() {
    if (_parent) return _parent->KeepAcrossScenes();
    _scene.clear();
}

Transform& SceneObject::GetTransform() const {
    return static_cast<Transform&>(*_components.front());
}

RectTransform& SceneObject::GetRect() const {
    if (!_rect) throw std::logic_error(_name + " has no rectangle.");
    return *_rect;
}

SceneObject::List& SceneObject::Siblings() const {
    return _parent ? _parent->_children : World::Current()._roots;
}

SceneObject::List::iterator SceneObject::PlaceAmongSiblings() const {
    return std::ranges::find(Siblings(), this, &std::unique_ptr<SceneObject>::get);
}

// Moves the object out before erasing its slot. The caller must put the result back into a list,
// or the object and its subtree are destroyed, which is how World::Free uses it.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    const auto place = PlaceAmongSiblings();
    auto self = std::move(*place);
    Siblings().erase(place);
    return self;
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent && parent->IsWithin(*this)) throw std::invalid_argument(_name + " cannot be put inside itself.");
    // Ends with the scene of the topmost ancestor, so an object that becomes a root stays in the
    // scene of its old tree. It needs the old _parent.
    for (const SceneObject* above = _parent; above; above = above->_parent) _scene = above->_scene;

    auto self = Detach();
    // Only after Detach, which finds the old list through _parent.
    _parent = parent;
    Siblings().push_back(std::move(self));
    GetTransform().OnParentChanged();
    RefreshActivity();
}

int SceneObject::SiblingIndex() const {
    return static_cast<int>(PlaceAmongSiblings() - Siblings().begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto self = Detach();
    List& siblings = Siblings();
    // The index counts without the object itself: moving A to 1 in A, B, C gives B, A, C.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), std::move(self));
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

Ref<SceneObject> SceneObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    // Takes the first child of that name and tries no second, even if the rest of the path fails
    // below the first.
    const auto child = std::ranges::find(_children, path.substr(0, slash), &SceneObject::_name);
    if (child == _children.end()) return nullptr;
    return slash == std::string_view::npos ? child->get() : (*child)->FindChild(path.substr(slash + 1));
}

void SceneObject::AppendSubtree(std::vector<SceneObject*>& objects, Among among) {
    if (among == Among::Active && !_activeInHierarchy) return;
    objects.push_back(this);
    for (const auto& child : _children) child->AppendSubtree(objects, among);
}

std::vector<SceneObject*> SceneObject::Subtree(Among among) {
    std::vector<SceneObject*> objects;
    AppendSubtree(objects, among);
    return objects;
}

std::vector<Component*> SceneObject::SubtreeComponents(Among among) {
    std::vector<Component*> components;
    for (const SceneObject* object : Subtree(among)) {
        for (const auto& component : object->_components) components.push_back(component.get());
    }
    return components;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *_components.emplace_back(std::move(component));
    // A cached lookup may hold null for a type that this component now answers.
    _lookups.clear();
    added._owner = this;
    added.Reconcile();
    return added;
}

void SceneObject::RemoveComponent(const Component& component) {
    const auto place = std::ranges::find(_components, &component, &std::unique_ptr<Component>::get);
    // The component is destroyed only on return, when the list and the cache no longer hold it.
    const auto removed = std::move(*place);
    _components.erase(place);
    _lookups.clear();
}

void SceneObject::Broadcast(std::string_view operation, const std::optional<std::string>& argument, Access caller) {
    // Works on a list gathered up front, so a called operation may change the tree; components it
    // adds are not reached.
    for (Component* component : SubtreeComponents(Among::Active)) {
        const TypeInfo* type = TypeRegistry::Current().Find(typeid(*component));
        if (type) Guarded([&] { type->CallWithText(*component, operation, argument, caller); });
    }
}

}  // namespace kestu::inline engine
