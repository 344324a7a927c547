/*
 * Reads trigger records from JSON and writes them back, to check that a record names the trigger
 * holding its picture and that records without that key still load.
 */
#include <gmock/gmock.h>

#include "content/api/resources_json.h"

namespace kestu::test {
namespace {

using namespace content;
using TriggerConverter = core::Converter<Trigger>;

Trigger ReadTrigger(std::string_view text) {
    return TriggerConverter::ReadJson(core::ParseJson(text));
}

TEST(TriggerRecord, SaysWhoHoldsItsPictureAndOlderRecordsStillRead) {
    const Trigger copy = ReadTrigger(R"({"id": "c", "vuforiaProcessingStatus": "Failed", "heldByTriggerId": "h"})");
    EXPECT_EQ(copy.HeldByTriggerId, "h");
    EXPECT_TRUE(copy.IsHeldByAnother());
    EXPECT_EQ(TriggerConverter::WriteJson(copy)["heldByTriggerId"], "h");

    // A trigger counts as held by another only if its processing failed and a holder is named. A
    // missing or null holder gives false, and so does a success that names one.
    const std::pair<const char*, bool> others[] = {
        {R"({"id": "t", "vuforiaProcessingStatus": "Failed"})", false},
        {R"({"id": "t", "vuforiaProcessingStatus": "Failed", "heldByTriggerId": null})", false},
        {R"({"id": "t", "vuforiaProcessingStatus": "Success", "heldByTriggerId": "h"})", false},
    };
    for (const auto& [text, held] : others) {
        const Trigger trigger = ReadTrigger(text);
        EXPECT_EQ(trigger.IsHeldByAnother(), held) << text;
        EXPECT_EQ(trigger.Id, "t");
    }
    // A missing holder is written as an explicit null, so the key is still there.
    EXPECT_TRUE(TriggerConverter::WriteJson(ReadTrigger(others[0].first))["heldByTriggerId"].is_null());
}

}  // namespace

}  // namespace kestu::test
