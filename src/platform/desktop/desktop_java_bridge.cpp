#include "platform/desktop/desktop_java_bridge.h"

#include "engine/graphics/screen.h"
#include "platform/browser.h"
#include "platform/desktop/java_stand_in.h"
#include "platform/desktop/java_transcoder.h"

namespace kestu::platform {
namespace {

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
    // The rect owns this lambda, so it holds a plain pointer: a shared one would keep the rect
    // alive for ever. The height is worked out at each call, from whatever the fields hold by
    // then.
    rect->MethodTable["height"] = [self = rect.get()](const JavaArguments&) {
        return self->Get<int>("bottom") - self->Get<int>("top");
    };
    return rect;
}

JavaValue ParseUri(const JavaArguments& arguments) {
    auto text = JavaCast<std::string>(arguments.at(0));
    return StandIn::Make({{"toString", [text = std::move(text)](const JavaArguments&) { return text; }}});
}

JavaValue NewCustomTabBuilder(const JavaArguments& /*none*/) {
    const auto launchUrl = [](const JavaArguments& arguments) {
        Browser::Current().Open(StandIn::Of(arguments.at(1)).Call<std::string>("toString"));
        return JavaValue();
    };
    JavaRef intent = StandIn::Make({{"launchUrl", launchUrl}});
    return StandIn::Make({{"build", [intent = std::move(intent)](const JavaArguments&) { return intent; }}});
}

// The height is held by reference so that later changes to the bridge's KeyboardHeight count,
// which also ties the use of these objects to the bridge's lifetime. With a screen 1440 pixels
// high and a keyboard of 400, the frame's bottom becomes 1040.
JavaRef PlayerClass(const int& keyboardHeight) {
    const auto visibleFrame = [&keyboardHeight](const JavaArguments& arguments) {
        StandIn::Of(arguments.at(0)).FieldTable["bottom"] = Screen::Current().Size().y - keyboardHeight;
        return JavaValue();
    };
    JavaRef view = StandIn::Make({{"getWindowVisibleDisplayFrame", visibleFrame}});
    const JavaRef player = StandIn::Make({{"getView", [view = std::move(view)](const JavaArguments&) { return view; }}},
                                         {{"softInputDialog", {}}});
    const JavaRef activity = StandIn::Make({}, {{"player", player}});
    return StandIn::Make({}, {{"currentActivity", activity}});
}

}  // namespace

DesktopJavaBridge::DesktopJavaBridge() {
    _classes[kPlayerClass] = PlayerClass(KeyboardHeight);
    _classes["android.graphics.Rect"] = StandIn::Make({{"<init>", NewRect}});
    _classes["androidx.browser.customtabs.CustomTabsIntent$Builder"] = StandIn::Make({{"<init>", NewCustomTabBuilder}});
    _classes["android.net.Uri"] = StandIn::Make({{"parse", ParseUri}});
    AddTranscoderClasses(_classes);
}

JavaRef DesktopJavaBridge::FindClass(const std::string& name) {
    const auto found = _classes.find(name);
    if (found == _classes.end()) throw JavaError("There is no Java class " + name + ".");
    return found->second;
}

// The interface's name is not checked; every method called goes to the listener under its own
// name.
JavaRef DesktopJavaBridge::NewProxy(const std::string& /*interfaceName*/, Listener listener) {
    return std::make_shared<Proxy>(std::move(listener));
}

}  // namespace kestu::platform
