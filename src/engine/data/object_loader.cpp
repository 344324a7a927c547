/*
 * Builds a tree of scene objects from a document and the templates it uses. BuildFile opens a
 * scope for each use of a file, BuildObject makes one object in it, and ApplyLayer writes the
 * object's keys, recursing for children and overrides. Component and transform fields are only
 * queued along the way; Load fills them once the tree is whole. The first object made is the root
 * of everything, stays inactive throughout, and is discarded if any step throws.
 */
#include "engine/data/object_loader.h"

#include <cctype>
#include <deque>

#include <fmt/core.h>

#include "engine/data/resources.h"
#include "engine/data/type_registry.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"

namespace kestu::inline engine {
namespace {

// Templates that use each other can describe millions of objects in a few lines.
constexpr int kMaxObjects = 20'000;
constexpr int kMaxDepth = 100;

bool NamesAType(std::string_view key) {
    // isupper is undefined for negative values, which a plain char may hold; hence the cast.
    return !key.empty() && std::isupper(static_cast<unsigned char>(key.front()));
}

/// Works in two passes, first all objects and components and then their fields, so that a field can name any object.
/// An object that uses a template is built in layers: the template's keys, then its own on top.
class ObjectLoader {
public:
    explicit ObjectLoader(Resources& files) : _files(files) {}

    LoadedObjects Load(const DataNode& document, SceneObject* parent) {
        try {
            BuildFile(document, std::nullopt, {parent, TransformKind::Rect, 0});
            // Runs in the order queued. A template's fields were queued before those of its user,
            // so the user's values win. The cast to void* yields the start of the complete object,
            // which the setters in Description cast back to its real type.
            for (const auto& [component, type, fields] : _assignments)
                type->Fill(dynamic_cast<void*>(component), fields);
            return {*_root, _rootActive};
        } catch (...) {
            if (_root) World::Discard(*_root);
            throw;
        }
    }

private:
    struct Place {
        SceneObject* Parent;
        TransformKind Kind;
        int Depth;
    };

    struct Built {
        SceneObject* Object;
        SceneObject* Slot;  // Where the children of whoever uses it go.
    };

    struct Assignment {
        Component* Target;
        const TypeInfo* Type;
        DataValue Fields;
    };

    Built BuildFile(const DataNode& document, const std::optional<DataValue>& arguments, Place place) {
        // Values keep pointers to their scope until the fields are filled, after this method has
        // returned. A deque leaves its elements in place as it grows at the end.
        DataScope& scope = _scopes.emplace_back(DataScope{.Files = &_files});
        const DataValue root(document, scope);
        if (const auto declared = root.Find("parameters")) {
            // All the defaults are read before the first is entered, so a default that is itself a
            // `$name` can come only from the theme.
            for (const auto& entry : declared->Entries()) scope.Parameters.emplace(entry.Key, entry.Value);
        }
        for (const auto& [name, value, written] : arguments ? arguments->Entries() : std::vector<DataValue::Entry>()) {
            const auto parameter = scope.Parameters.find(name);
            if (parameter == scope.Parameters.end())
                written.Fail(fmt::format("the template has no parameter '{}'", name));
            // Replaces the default. The argument still carries the scope of the file that wrote
            // it.
            parameter->second = value;
        }

        Built built = BuildObject(root, place);
        // Must precede the slot's lookup, which needs Root and the names that BuildObject has
        // entered.
        scope.Root = built.Object;
        if (const auto slot = root.Find("slot")) built.Slot = &slot->ObjectAt(slot->Text());
        return built;
    }

    Built BuildObject(const DataValue& description, Place place) {
        if (!description.IsMap()) description.Fail("expected an object, as a map of keys and values");
        // Place is a copy, so depth grows along a branch and not between siblings. A template
        // costs an extra level: a child counted as 4 has its template's root counted as 5. This
        // also ends a template that uses itself.
        if (++place.Depth > kMaxDepth) description.Fail("objects or templates are nested too deeply");
        // Decided before Begin, because the kind is fixed when the object is created. It passes
        // through `use`, so it reaches the template's root too.
        if (description.Find("transform")) place.Kind = TransformKind::Plain;

        const Built built = Begin(description, place);
        ApplyLayer(description.On(*built.Object), built, place.Depth);
        // Entered last, since the layer may set the name. A template's root is entered twice: in
        // the template's scope under the name it has there, then in its user's scope under the
        // final one.
        description.Scope().Objects.emplace(built.Object->Name(), built.Object);
        return built;
    }

    /// The object as its template leaves it, or a bare one.
    Built Begin(const DataValue& description, Place place) {
        const auto arguments = description.Find("with");
        if (const auto use = description.Find("use")) {
            const DataNode& document = use->Blame([&]() -> auto& { return _files.Document(use->Text()); });
            // The arguments are written on an object that does not exist yet; its parent is the next best place.
            return BuildFile(document, arguments && place.Parent && _root ? arguments->On(*place.Parent) : arguments,
                             place);
        }
        if (arguments) arguments->Fail("'with' needs a 'use'");
        // Objects made by templates also end up here, so each object counts once.
        if (++_objectCount > kMaxObjects) description.Fail("there are too many objects");

        SceneObject& object = SceneObject::Create("", place.Parent, place.Kind);
        if (!_root) {
            _root = &object;
            object.SetActive(false);
        }
        return {&object, &object};
    }

    void ApplyLayer(const DataValue& description, Built built, int depth) {
        for (const auto& entry : description.Entries()) {
            entry.Value.Blame([&] {
                if (NamesAType(entry.Key)) {
                    ApplyComponent(entry, *built.Object);
                } else if (entry.Key == "children") {
                    // Children written beside a `use` land in the template's slot; without a
                    // template, the slot is the object itself.
                    for (const auto& child : entry.Value.Items())
                        BuildObject(child, {built.Slot, TransformKind::Rect, depth});
                } else if (entry.Key == "overrides") {
                    ApplyOverrides(entry.Value, *built.Object, depth);
                } else {
                    ApplyProperty(entry, *built.Object);
                }
            });
        }
    }

    void ApplyOverrides(const DataValue& overrides, SceneObject& object, int depth) {
        // Raised once for all entries of this map, then again for overrides nested in them.
        if (++depth > kMaxDepth) overrides.Fail("overrides are nested too deeply");
        for (const auto& [path, layer, written] : overrides.Entries()) {
            SceneObject* target = FindDescendant(object, path);
            if (!target) written.Fail(fmt::format("there is no object '{}' to override", path));
            // The target already exists, and ApplyProperty would pass over the key in silence.
            if (layer.Find("use")) layer.Fail("an override cannot use a template");
            ApplyLayer(layer.On(*target), {target, target}, depth);
        }
    }

    void ApplyProperty(const DataValue::Entry& entry, SceneObject& object) {
        const auto& [key, value, written] = entry;
        if (key == "name") {
            object.SetName(value.Text());
        } else if (key == "active" && &object == _root) {
            // Only noted, because activating the root now would start components whose fields are
            // still unfilled. The last layer to set it wins.
            _rootActive = Read<bool>(value);
        } else if (key == "active") {
            object.SetActive(Read<bool>(value));
        } else if (key == "layer") {
            // Reaches the subtree as built so far; children written after `layer` are not in it.
            for (SceneObject* each : object.Subtree()) each->SetLayer(Read<int>(value));
        } else if (key == "rect") {
            _assignments.push_back({&object.GetRect(), &TypeOf<RectTransform>(), value});
        } else if (key == "transform") {
            if (object.FindRect()) written.Fail("this object has a 'rect'");
            // These four keys are read by BuildFile and Begin, and are let through here so that
            // they do not count as unknown.
            _assignments.push_back({&object.GetTransform(), &TypeOf<Transform>(), value});
        } else if (key != "use" && key != "with" && key != "parameters" && key != "slot") {
            written.Fail(fmt::format("an object has no key '{}'", key));
        }
    }

    void ApplyComponent(const DataValue::Entry& entry, SceneObject& object) {
        const TypeRegistry& registry = TypeRegistry::Current();
        const TypeInfo& type = registry.Named(entry, _files.Author());
        const auto components = object.Components();
        // A component of the same type, such as one from the template, is reused, so a second
        // layer adjusts it instead of adding another.
        const auto earlier =
            std::ranges::find(components, &type, [&](Component& each) { return registry.Find(typeid(each)); });
        Component* component = earlier == components.end() ? nullptr : &*earlier;
        if (!component) {
            // Refuses types that are no components, and transforms, which an object receives when
            // it is created.
            auto made = DowncastOwned<Component>(type.Create());
            if (!made || dynamic_cast<Transform*>(made.get()))
                entry.Written.Fail(type.Name + " cannot be added to an object");
            component = &object.AddComponent(std::move(made));
        }
        // An unnamed object takes the name of its first component; a `name` key written later
        // still replaces it.
        if (object.Name().empty()) object.SetName(type.Name);
        _assignments.push_back({component, &type, entry.Value});
    }

    Resources& _files;
    std::deque<DataScope> _scopes;
    std::vector<Assignment> _assignments;
    SceneObject* _root = nullptr;
    bool _rootActive = true;
    int _objectCount = 0;
};

}  // namespace

LoadedObjects LoadObjects(Resources& files, const DataNode& document, SceneObject* parent) {
    return ObjectLoader(files).Load(document, parent);
}

}  // namespace kestu::inline engine
