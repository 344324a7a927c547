/*
 * Checks the index that names the print seen in a camera frame and lists prints that look alike.
 * The fixture fills an index with two disc pictures, "one" and "two", and the tests add to it,
 * filter it or remove from it before they ask again. Frames are filmed from a simulated desk, so a
 * query compares a slanted view with features taken from the flat picture.
 */
#include "tracking/trigger_index.h"

#include <future>

#include <gmock/gmock.h>

#include "tracking/scenery.h"

namespace kestu::tracking {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

Frame FrameOf(const Image& picture) {
    return Film(SimulatedDesk(picture), {.Distance = 1.8, .Heading = 100, .Tilt = 35});
}

class TriggerIndexTest : public testing::Test {
protected:
    // Both feature sets are ready here, as members are initialised before the constructor's body
    // runs. Tests reuse them to add exact copies without extracting again.
    TriggerIndexTest() {
        _index.Add("one", _one);
        _index.Add("two", _two);
    }

    const TriggerFeatures _one = TriggerFeatures::Extract(Discs(1)), _two = TriggerFeatures::Extract(Discs(2));
    TriggerIndex _index;
};

TEST_F(TriggerIndexTest, NamesThePrintInViewAndNothingElse) {
    EXPECT_EQ(_index.Query(FrameOf(Discs(1))), "one");
    EXPECT_EQ(_index.Query(FrameOf(Discs(2))), "two");
    // A print that was not added must give no answer, not the nearest one.
    EXPECT_EQ(_index.Query(FrameOf(Discs(3))), std::nullopt);
    EXPECT_EQ(_index.Query({.Pixels = Image(480, 360)}), std::nullopt);
    EXPECT_EQ(_index.Query({}), std::nullopt);
    EXPECT_EQ(TriggerIndex().Query(FrameOf(Discs(1))), std::nullopt);
}

TEST_F(TriggerIndexTest, TellsApartPrintsThatDifferInOnePart) {
    Image variant = Discs(1);
    const Image heading = Discs(3, 400, 80);
    // Bytes run row by row, so a strip as wide as the picture replaces its first 80 rows and
    // leaves the rest equal to "one".
    std::ranges::copy(heading.Bytes(), variant.Bytes().begin());
    _index.Add("variant", TriggerFeatures::Extract(variant));

    EXPECT_EQ(_index.Query(FrameOf(variant)), "variant");
    EXPECT_EQ(_index.Query(FrameOf(Discs(1))), "one");
}

TEST_F(TriggerIndexTest, CopiesThatMayNotAnswerDoNotHideTheOneThatMay) {
    for (int copy = 0; copy < 12; ++copy) _index.Add("copy " + std::to_string(copy), _one);
    const Frame frame = FrameOf(Discs(1));

    // Thirteen entries fit the frame equally well. A search that picked a few candidates first and
    // filtered them afterwards could lose "copy 11".
    EXPECT_EQ(_index.Query(frame, [](const std::string& id) { return id == "copy 11"; }), "copy 11");
    EXPECT_EQ(_index.Query(frame, [](const std::string& id) { return id == "two"; }), std::nullopt);
    // Unfiltered, it is open which of the equal entries wins, so only the presence of an answer is
    // checked.
    EXPECT_NE(_index.Query(frame), std::nullopt);
    // The entry asked about is not its own duplicate: 12 copies, not 13.
    EXPECT_EQ(_index.Duplicates("one").size(), 12u);
}

TEST_F(TriggerIndexTest, FindsEveryCopyHoweverMany) {
    for (int copy = 0; copy < 100; ++copy) _index.Add("copy " + std::to_string(copy), _one);

    EXPECT_EQ(_index.Duplicates("one").size(), 100u);
    EXPECT_EQ(_index.Duplicates("two").size(), 0u);
}

TEST_F(TriggerIndexTest, ForgetsWhatIsRemovedOrReplaced) {
    _index.Remove("two");
    // Removing an unknown id must do nothing.
    _index.Remove("never added");
    EXPECT_EQ(_index.Query(FrameOf(Discs(2))), std::nullopt);

    // Adding under an id in use replaces its features. As "two" is gone by now, "one" is the only
    // entry that can answer for the second picture.
    _index.Add("one", _two);
    EXPECT_EQ(_index.Query(FrameOf(Discs(1))), std::nullopt);
    EXPECT_EQ(_index.Query(FrameOf(Discs(2))), "one");
}

TEST_F(TriggerIndexTest, FindsDuplicatesThatAreNoExactCopies) {
    _index.Add("photographed", TriggerFeatures::Extract(Film(SimulatedDesk(Discs(1)), {.Distance = 0.8}).Pixels));

    // Asked from both sides, because the flat picture and its photograph must find each other.
    EXPECT_THAT(_index.Duplicates("one"), ElementsAre("photographed"));
    EXPECT_THAT(_index.Duplicates("photographed"), ElementsAre("one"));
    EXPECT_THAT(_index.Duplicates("one", [](const std::string&) { return false; }), IsEmpty());
    EXPECT_THAT(_index.Duplicates("two"), IsEmpty());
    EXPECT_THAT(_index.Duplicates("never added"), IsEmpty());
}

TEST_F(TriggerIndexTest, AnswersWhileItIsBeingChanged) {
    const Frame frame = FrameOf(Discs(1));
    std::array<std::future<std::optional<std::string>>, 3> answers;
    // The explicit launch policy matters: a deferred task would never report ready, and the loop
    // below would not end. "one" stays untouched while "two" is replaced over and over, so each
    // query has a single right answer.
    for (auto& answer : answers) answer = std::async(std::launch::async, [&] { return _index.Query(frame); });
    while (answers.back().wait_for(std::chrono::seconds(0)) != std::future_status::ready) _index.Add("two", _two);

    for (auto& answer : answers) EXPECT_EQ(answer.get(), "one");
}

TEST(IsBlankTest, SeesThroughNoiseButNotPastAPrint) {
    Image dark(480, 360);
    // Gives uneven values from 0 to 22 out of 255, like the noise of a covered lens.
    for (std::size_t i = 0; i < dark.Bytes().size(); ++i) dark.Bytes()[i] = i * i % 23;

    EXPECT_TRUE(IsBlank(dark));
    EXPECT_TRUE(IsBlank({}));
    EXPECT_FALSE(IsBlank(FrameOf(Discs(1)).Pixels));
}

}  // namespace
}  // namespace kestu::tracking
