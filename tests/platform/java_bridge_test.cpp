#include <gtest/gtest.h>

#include "platform/desktop/desktop_java_bridge.h"

namespace kestu::test {
namespace {

using namespace platform;

TEST(JavaBridge, AProxyHearsItsCallsAndMistakesAreErrors) {
    DesktopJavaBridge java;
    const JavaRef proxy = java.NewProxy("Listener", [](const std::string& method, const JavaArguments& arguments) {
        return method + JavaCast<std::string>(arguments.at(0));
    });
    EXPECT_EQ(proxy->Call<std::string>("on", {"Done"}), "onDone");

    EXPECT_THROW(java.FindClass("no.Such"), JavaError);
    EXPECT_THROW(java.New("android.graphics.Rect")->Call("explode"), JavaError);
    // The method exists, but height gives an int, so asking for a bool must throw and not convert.
    EXPECT_THROW(java.New("android.graphics.Rect")->Call<bool>("height"), JavaError);
}

}  // namespace

}  // namespace kestu::test
