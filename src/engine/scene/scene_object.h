#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace kestu::inline engine {

enum class TransformKind { Rect, Plain };

/// Which objects a search looks at.
enum class Among { Active, All };

/// Who is calling: content from strangers reaches only what is marked as open to it.
enum class Access { Application, Content };

/// Throws std::invalid_argument unless it is from 0 to 31.
int CheckedLayer(int layer);

/// A node of the scene tree. It owns its components and children, and lives until the end of the frame in which it or
/// an ancestor is destroyed; so a plain reference is safe within a frame, and a `Ref` is needed to keep one longer.
class SceneObject final : public Object {
public:
    static void Describe(Description<SceneObject>& type);

    /// Without a parent, the object joins the first scene. A rectangle starts out filling its parent's.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr,
                               TransformKind kind = TransformKind::Rect);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// Cameras choose what they see by it.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = CheckedLayer(layer); }

    /// The object's own switch.
    bool IsActive() const { return _active; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    /// Creates, enables or disables the components below it inside this call, in hierarchy order.
    void SetActive(bool active);

    /// Takes effect at the end of the frame.
    void Destroy();
    /// Takes the object's tree out of its scene, so that no unloading destroys it.
    void KeepAcrossScenes();

    Transform& GetTransform() const;
    /// Null for a plain transform.
    RectTransform* FindRect() const { return _rect; }
    /// Throws std::logic_error for a plain transform.
    RectTransform& GetRect() const;

    SceneObject* Parent() const { return _parent; }
    /// Makes it the last child and keeps its local placement. Throws std::invalid_argument for a cycle.
    void SetParent(SceneObject* parent);
    /// A view, which adding or moving children invalidates.
    auto Children() const { return _children | std::views::transform(Dereference<SceneObject>); }
    int SiblingIndex() const;
    /// Later siblings draw in front. The index is clamped.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    /// Whether it is `ancestor` or lies below it.
    bool IsWithin(const SceneObject& ancestor) const;
    /// The descendant at a path of names such as "Header/Title".
    Ref<SceneObject> FindChild(std::string_view path) const;
    /// The object and its descendants, parents first.
    std::vector<SceneObject*> Subtree(Among among = Among::All);

    /// On an active object the component is created and enabled inside this call.
    template <std::derived_from<Component> T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    /// A view, which adding a component invalidates. The transform is the first.
    auto Components() const { return _components | std::views::transform(Dereference<Component>); }

    /// The first component that is a T, which may be an interface. Cheap enough to ask of every object every frame.
    template <class T>
    T* FindComponent() const {
        for (const auto& [type, found] : _lookups) {
            if (type == &typeid(T)) return static_cast<T*>(found);
        }
        T* found = nullptr;
        for (auto each = _components.begin(); !found && each != _components.end(); ++each) {
            found = dynamic_cast<T*>(each->get());
        }
        _lookups.emplace_back(&typeid(T), found);
        return found;
    }

    /// Likewise, but null unless that component is running.
    template <std::derived_from<Component> T>
    T* FindRunning() const {
        T* found = FindComponent<T>();
        return found && found->IsRunning() ? found : nullptr;
    }

    template <class T>
    Ref<T> GetComponent() const {
        return FindComponent<T>();
    }

    /// On this object or the nearest ancestor that has one, active or not.
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const SceneObject* object = this; object; object = object->_parent) {
            if (T* found = object->FindComponent<T>()) return found;
        }
        return nullptr;
    }

    /// On this object and its descendants, in hierarchy order.
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Among among = Among::Active) {
        std::vector<Ref<T>> found;
        for (Component* component : SubtreeComponents(among)) {
            if (T* match = dynamic_cast<T*>(component)) found.emplace_back(match);
        }
        return found;
    }

    template <class T>
    Ref<T> GetComponentInChildren(Among among = Among::Active) {
        for (const SceneObject* object : Subtree(among)) {
            if (T* found = object->FindComponent<T>()) return found;
        }
        return nullptr;
    }

    /// Calls the operation of that name on every component of the active objects from here down that describes one,
    /// with the text read as its one argument. Components without it are skipped, and failures are logged.
    void Broadcast(std::string_view operation, const std::optional<std::string>& argument, Access caller);

private:
    friend class World;
    using List = std::vector<std::unique_ptr<SceneObject>>;

    template <class T>
    static T& Dereference(const std::unique_ptr<T>& owned) {
        return *owned;
    }

    explicit SceneObject(std::string name) : _name(std::move(name)) {}

    List& Siblings() const;
    List::iterator PlaceAmongSiblings() const;
    std::unique_ptr<SceneObject> Detach();
    void AppendSubtree(std::vector<SceneObject*>& objects, Among among);
    std::vector<Component*> SubtreeComponents(Among among);
    void RefreshActivity();
    void RemoveComponent(const Component& component);

    std::string _name;
    std::string _scene;  // Of a root object; empty for one that belongs to no scene.
    SceneObject* _parent = nullptr;
    List _children;
    std::vector<std::unique_ptr<Component>> _components;
    RectTransform* _rect = nullptr;
    mutable std::vector<std::pair<const std::type_info*, void*>> _lookups;
    int _layer = 0;
    bool _active = true;
    bool _activeInHierarchy = false;
    bool _retired = false;
};

}  // namespace kestu::inline engine
