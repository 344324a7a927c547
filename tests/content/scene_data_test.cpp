/*
 * Checks how a scene document is read from JSON and written back. The helpers go through the same
 * converter in both directions, so a test can compare texts or look into the data between. Reading
 * is lenient about keys that are missing or unknown, but a value that does not fit fails the whole
 * document with a JsonError that tells where the problem lies.
 */
#include <gmock/gmock.h>

#include "content/document/scene_data_json.h"

namespace kestu::test {
namespace {

using namespace content;
using testing::HasSubstr;

SceneData Read(std::string_view text) {
    return core::Converter<SceneData>::ReadJson(core::ParseJson(text));
}

std::string Write(const SceneData& document) {
    return core::PrintJson(core::Converter<SceneData>::WriteJson(document));
}

// The text is pasted between the list's brackets as it is, so several widgets separated by commas
// also work.
std::string WithWidget(const std::string& widget) {
    return R"({"areas":[{"frames":[{"widgets":[)" + widget + "]}]}]}";
}

const WidgetData& FirstWidget(const SceneData& document) {
    return *document.Areas.at(0)->Frames.at(0)->Widgets.at(0);
}

// Comparing the whole text also fixes the order of the keys, the form of the numbers and the
// difference between an empty string and null.
TEST(SceneDocument, AFullDocumentIsWrittenBackToTheLetter) {
    const std::string text =
        R"({"id":"7","version":2,"position":[0.1,2.0,3.0],"size":[4.0,5.0,6.0],"rotation":[7.0,8.0,9.0],"areas":[)"
        R"({"position":[1.0,0.0,0.0],"size":[300.0,200.0,0.0],"rotation":[0.0,0.0,90.0],"frames":[{"widgets":[)"
        R"({"name":"é","widgetType":"Shape","visibility":"None","size":[1.0,2.0,0.0],"position":[3.0,4.0,0.0],"rotation":[0.0,0.0,5.0],)"
        R"("image":{"url":""},)"
        R"("video":{"url":"v","duration":1.5,"autoPlay":false,"loop":true,"startImageUrl":"s","endImageUrl":null},)"
        R"("text":{"content":"c","fontAsset":{"name":"n","androidUrl":"a","iosUrl":"i","webUrl":"w","version":3},)"
        R"("fontSize":24.0,"fontStyle":"Bold, Italic","textColor":[1.0,0.5,0.25,1.0],"textAlignment":"MidlineFlush",)"
        R"("textOverflow":"Ellipsis","textWrapping":true},)"
        R"("assetBundle":{"objectName":"o","url":"u","androidUrl":"a","iosUrl":"i"},)"
        R"("button":{"action":1,"target":"2","url":"u","androidUrl":"a","iosUrl":"i","isExternal":true,"message":"m"},)"
        R"("transitions":{"in":[{"type":"ScaleFrom","target":[1.0,2.0,3.0,4.0],"duration":0.3,"delay":0.7,)"
        R"("ease":"InOutFlash","loop":"PingPong","loopCount":2}],"out":[]}}]}]}]})";
    const SceneData document = Read(text);
    EXPECT_EQ(Write(document), text);

    const WidgetData& widget = FirstWidget(document);
    EXPECT_EQ(widget.Button->Action, ButtonAction::OpenFrame);
    EXPECT_EQ(widget.Text->FontAsset->GetPlatformUrl(), "a");
    EXPECT_EQ(widget.Transitions->In[0]->Delay, 0.7f);
}

TEST(SceneDocument, MissingKeysKeepTheirDefaultsAndMissingPayloadsAreLeftOut) {
    // Three widgets go in: one with just an unknown key, one with empty payloads, and a null. The
    // last expected text closes the list right after the second widget, so the null is dropped;
    // the null "out" becomes an empty list.
    const SceneData document =
        Read(WithWidget(R"({"unknown":[1]},{"video":{},"text":{},"transitions":{"in":[{}],"out":null}},null)"));
    const std::string written = Write(document);
    for (
        const char* expected : {
            R"({"id":null,"version":0,"position":[0.0,0.0,0.0],"size":[320.0,480.0,0.0])",
            R"("size":[320.0,320.0,0.0])",
            R"({"name":null,"widgetType":"Image","visibility":"AR, Static","size":[0.0,0.0,0.0],"position":[0.0,0.0,0.0],"rotation":[0.0,0.0,0.0]})",
            R"("autoPlay":true)",
            R"({"content":null,"fontSize":0.0,"fontStyle":"Normal","textColor":[0.0,0.0,0.0,0.0],"textAlignment":0,)",
            R"("duration":0.0,"delay":0.0,"ease":"Unset","loop":"None","loopCount":0}],"out":[]}}]}]}]})",
        }) {
        EXPECT_THAT(written, HasSubstr(expected));
    }
}

// A number without a name, such as 77, is kept and written back as a number. Flags are written in
// a fixed order, so "static,ar" becomes "AR, Static".
TEST(SceneDocument, EnumerationsAreReadInAnyCaseOrAsNumbers) {
    const SceneData document =
        Read(WithWidget(R"({"widgetType":77,"visibility":"static,ar","button":{"action":"Custom"}})"));
    EXPECT_THAT(Write(document),
                testing::AllOf(HasSubstr(R"("widgetType":77,"visibility":"AR, Static")"), HasSubstr(R"("action":4)")));
}

TEST(SceneDocument, WhateverDoesNotFitFailsTheWholeRead) {
    // Each text is paired with a part of the message it must cause. 1e39 is beyond the largest
    // float, about 3.4e38, and 4294967296 is 2 to the power of 32, one more than 32 bits can hold.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"areas":[{"position":[1,2]}]})", "areas: position: Expected 3 entries (XYZ), but found 2."},
        {WithWidget(R"({"transitions":{"in":[{"target":null}]}})"), "was not an array, but of type null"},
        {WithWidget(R"({"widgetType":"Hologram"})"), "widgetType"},
        {WithWidget(R"({"widgetType":null})"), "widgetType"},
        {WithWidget(R"({"name":{}})"), "name"},
        {WithWidget(R"({"size":[1e39,0,0]})"), "size"},
        {R"({"version":1.5})", "version"},
        {R"({"version":4294967296})", "version"},
        {R"({"areas":{}})", "areas"},
        {"null", "an object"},
        {R"({"areas":[)", "parse error"},
        {R"({"extra":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}", "nested too deeply"},
    };
    for (const auto& [text, problem] : cases) {
        EXPECT_THAT([&] { Read(text); }, testing::ThrowsMessage<core::JsonError>(HasSubstr(problem)))
            << text.substr(0, 90);
    }
    // The text starts with an escaped quote, so a count of the nesting has to know that the string
    // goes on after it.
    EXPECT_NO_THROW(Read(R"({"id":"\")" + std::string(100, '[') + R"("})")) << "brackets in a text are no nesting";

    SceneData document;
    // JSON has no form for NaN, so writing must fail rather than put out a text that can't be
    // read.
    document.Size.x = NAN;
    EXPECT_THROW(Write(document), core::JsonError);
}

}  // namespace

}  // namespace kestu::test
