#include "platform/desktop/desktop_java_bridge.h"

#include "engine/graphics/screen.h"

namespace kestu::platform {
namespace {

/// An object made of the methods and fields that it is given.
class StandIn final : public JavaObject {
public:
    using Methods = std::map<std::string, std::function<JavaValue(const JavaArguments&)>>;
    using Fields = std::map<std::string, JavaValue>;

    static std::shared_ptr<StandIn> Make(Methods methods, Fields fields = {}) {
        auto object = std::make_shared<StandIn>();
        object->MethodTable = std::move(methods);
        object->FieldTable = std::move(fields);
        return object;
    }

    static StandIn& Of(const JavaValue& value) {
        auto* object = dynamic_cast<StandIn*>(JavaCast<JavaRef>(value).get());
        if (!object) throw JavaError("A Java object is null or of the wrong class.");
        return *object;
    }

    Methods MethodTable;
    Fields FieldTable;

private:
    static auto& Member(auto& table, const std::string& name) {
        const auto found = table.find(name);
        if (found == table.end()) throw JavaError("The Java object has no member " + name + ".");
        return found->second;
    }

    JavaValue Invoke(const std::string& method, const JavaArguments& arguments) override {
        return Member(MethodTable, method)(arguments);
    }
    JavaValue Read(const std::string& field) override { return Member(FieldTable, field); }
};

class Proxy final : public JavaObject {
public:
    explicit Proxy(JavaBridge::Listener listener) : _listener(std::move(listener)) {}

private:
    JavaValue Invoke(const std::string& method, const JavaArguments& arguments) override {
        return _listener(method, arguments);
    }
    JavaValue Read(const std::string& field) override { throw JavaError("A proxy has no field " + field + "."); }

    JavaBridge::Listener _listener;
};

JavaValue NewRect(const JavaArguments& /*none*/) {
    auto rect = StandIn::Make({}, {{"top", 0}, {"bottom", 0}});
    rect->MethodTable["height"] = [self = rect.get()](const JavaArguments&) {
        return self->Get<int>("bottom") - self->Get<int>("top");
    };
    return rect;
}

JavaRef PlayerClass(const int& keyboardHeight) {
    const auto visibleFrame = [&keyboardHeight](const JavaArguments& arguments) {
        StandIn::Of(arguments.at(0)).FieldTable["bottom"] = Screen::Current().Size().y - keyboardHeight;
        return JavaValue();
    };
    const JavaRef view = StandIn::Make({{"getWindowVisibleDisplayFrame", visibleFrame}});
    const JavaRef player =
        StandIn::Make({{"getView", [view](const JavaArguments&) { return view; }}}, {{"softInputDialog", {}}});
    const JavaRef activity = StandIn::Make({}, {{"player", player}});
    return StandIn::Make({}, {{"currentActivity", activity}});
}

}  // namespace

DesktopJavaBridge::DesktopJavaBridge() {
    _classes[kPlayerClass] = PlayerClass(KeyboardHeight);
    _classes["android.graphics.Rect"] = StandIn::Make({{"<init>", NewRect}});
}

JavaRef DesktopJavaBridge::FindClass(const std::string& name) {
    const auto found = _classes.find(name);
    if (found == _classes.end()) throw JavaError("There is no Java class " + name + ".");
    return found->second;
}

JavaRef DesktopJavaBridge::NewProxy(const std::string& /*interfaceName*/, Listener listener) {
    return std::make_shared<Proxy>(std::move(listener));
}

}  // namespace kestu::platform
