/*
 * Parses skeleton files from text and checks both the data they yield and the errors they cause.
 * The first test reads one well-formed file and follows its names into indices, its omitted values
 * into defaults and its keys into a blended pose. The second feeds in a table of broken files,
 * where parse must return null and name the fault in the error string. No engine fixture is
 * needed, as parse works on the text alone.
 */
#include "engine/armature/ArmatureDataReader.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Parents stand before their children, as the reader demands. The keys of "puff" each leave
// something out, so every property has its own set of key frames, and two names are not ASCII to
// show that UTF-8 passes through unchanged.
const char* const WELL_FORMED = R"({
  "format": "brakkmarch.skeleton", "version": 1, "name": "yanwu",
  "bounds": [-60, -60, 120, 120],
  "bones": [
    { "name": "root" },
    { "name": "puff", "parent": "root", "z": 1, "x": 3, "opacity": 200,
      "displays": [ { "image": "yanwu_puff.png" }, { "frame": "yanwu_small.png", "y": 4, "anchorX": 0 } ] },
    { "name": "窗户底1", "parent": "puff", "display": -1, "displays": [ {} ] }
  ],
  "movements": [
    { "name": "puff", "duration": 24,
      "tracks": [ { "bone": "puff", "keys": [
        { "frame": 0, "scaleX": 0.2, "display": 0 },
        { "frame": 12, "scaleX": 1.0, "display": 1, "tween": false },
        { "frame": 24, "opacity": 0 } ] } ] },
    { "name": "开窗", "duration": 60, "loop": true, "blend": 6, "tracks": [] }
  ]
})";

TEST(ArmatureDataReaderTest, ReadsBonesDisplaysAndMovementsOfAWellFormedFile) {
    std::string error;
    auto data = ArmatureDataReader::parse(WELL_FORMED, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->name, "yanwu");
    ASSERT_TRUE(data->hasBounds);
    EXPECT_EQ(data->bounds, Rect(-60, -60, 120, 120));

    ASSERT_EQ(data->bones.size(), 3u);
    const BoneData& puff = data->bones[1];
    // The parent's name has been resolved to its index in bones; "root" is 0.
    EXPECT_EQ(puff.parent, 0);
    EXPECT_EQ(puff.z, 1);
    EXPECT_FLOAT_EQ(puff.setup.x, 3.0f);
    EXPECT_FLOAT_EQ(puff.setup.opacity, 200.0f);
    // The file gives no scale for this bone, so it gets 1.
    EXPECT_FLOAT_EQ(puff.setup.scaleY, 1.0f);
    // Without a "display" entry the bone begins with its first display.
    EXPECT_EQ(puff.displayIndex, 0);
    ASSERT_EQ(puff.displays.size(), 2u);
    EXPECT_EQ(puff.displays[0].kind, DisplayData::Kind::IMAGE);
    EXPECT_EQ(puff.displays[1].kind, DisplayData::Kind::FRAME);
    EXPECT_EQ(puff.displays[1].name, "yanwu_small.png");
    // Only anchorX is given; anchorY keeps its default of 0.5.
    EXPECT_EQ(puff.displays[1].anchor, Vec2(0.0f, 0.5f));
    EXPECT_EQ(data->bones[2].displays[0].kind, DisplayData::Kind::EMPTY);
    // -1 is a valid value that selects no display, even though the bone has one. Other indices
    // must lie within the list.
    EXPECT_EQ(data->bones[2].displayIndex, -1);
    EXPECT_EQ(data->findBone("窗户底1"), 2);

    ASSERT_EQ(data->movements.size(), 2u);
    const MovementData& first = data->movements[0];
    EXPECT_FALSE(first.loop);
    EXPECT_EQ(first.blend, 0);
    // The movement holds one track per bone, in bone order, so the single track in the file
    // becomes three and "root" gets an empty one.
    ASSERT_EQ(first.tracks.size(), 3u);
    EXPECT_TRUE(first.tracks[0].empty());
    // scaleX blends from 0.2 to 1.0 over frames 0-12, then holds; opacity is keyed only at 24.
    BonePose mid = first.poseAt(1, puff.setup, 6.0f);
    // Frame 6 is half of 0-12: 0.2 + (1.0 - 0.2) × 0.5 = 0.6.
    EXPECT_FLOAT_EQ(mid.scaleX, 0.6f);
    // Before a property's first key, that key's value applies, so opacity is already 0 here and
    // not the 200 of the setup.
    EXPECT_FLOAT_EQ(mid.opacity, 0.0f);
    EXPECT_FLOAT_EQ(mid.x, 3.0f);  // not keyed: the setup value
    // Index 1 is the bone "puff". Its third key names no display and therefore adds none, leaving
    // two.
    EXPECT_EQ(first.tracks[1].display.getKeys().size(), 2u);
    EXPECT_EQ(data->findMovement("开窗"), 1);
    EXPECT_TRUE(data->movements[1].loop);
    EXPECT_EQ(data->movements[1].blend, 6);
}

TEST(ArmatureDataReaderTest, RefusesBrokenFilesWithTheFaultNamed) {
    // These pieces are valid on their own and end in a comma where more must follow, so each case
    // below can swap in one broken part.
    const std::string head = R"("format": "brakkmarch.skeleton", "version": 1, "name": "x", )";
    const std::string bone = R"("bones": [ { "name": "a" } ], )";
    const std::string movement = R"("movements": [ { "name": "m", "duration": 10 } ])";
    struct Case { std::string text; std::string fault; };
    // The wrong format and version cases have no bones either, so those two checks must come first
    // for their fault to be the one named. 1e300 is a valid JSON number but too large for a float.
    // In the parent case "b" does exist, only later in the list.
    const Case cases[] = {
        {"not json at all", "not valid JSON"},
        {"[1, 2]", "top level"},
        {"{" + std::string(R"("format": "something else", "version": 1)") + "}", "format"},
        {"{" + std::string(R"("format": "brakkmarch.skeleton", "version": 2)") + "}", "version"},
        {"{" + head + movement + "}", "\"bones\" is missing"},
        {"{" + head + R"("bones": [], )" + movement + "}", "\"bones\" is empty"},
        {"{" + head + bone + R"("movements": [])" + "}", "\"movements\" is empty"},
        {"{" + head + R"("bones": [ { "name": "a", "parent": "b" }, { "name": "b" } ], )" + movement + "}", "not an earlier bone"},
        {"{" + head + R"("bones": [ { "name": "a" }, { "name": "a" } ], )" + movement + "}", "used twice"},
        {"{" + head + R"("bones": [ { "name": "a", "x": "left" } ], )" + movement + "}", "must be a number"},
        {"{" + head + R"("bones": [ { "name": "a", "x": 1e300 } ], )" + movement + "}", "out of range"},
        {"{" + head + R"("bones": [ { "name": "a", "display": 2, "displays": [ {} ] } ], )" + movement + "}", "names no display"},
        {"{" + head + R"("bones": [ { "name": "a", "displays": [ { "image": "p.png", "frame": "f" } ] } ], )" + movement + "}", "both"},
        {"{" + head + bone + R"("movements": [ { "name": "m", "duration": -1 } ])" + "}", "negative"},
        {"{" + head + bone + R"("movements": [ { "name": "m", "duration": 2.5 } ])" + "}", "whole number"},
        {"{" + head + bone + R"("movements": [ { "name": "m", "duration": 10, "tracks": [ { "bone": "zz", "keys": [] } ] } ])" + "}", "no bone \"zz\""},
        {"{" + head + bone + R"("movements": [ { "name": "m", "duration": 10, "tracks": [ { "bone": "a", "keys": [ { "frame": 11 } ] } ] } ])" + "}", "outside 0-10"},
        {"{" + head + bone + R"("movements": [ { "name": "m", "duration": 10, "tracks": [ { "bone": "a", "keys": [ { "frame": 5 }, { "frame": 5 } ] } ] } ])" + "}", "strictly increasing"},
        {"{" + head + bone + R"("movements": [ { "name": "m", "duration": 10, "tracks": [ { "bone": "a", "keys": [] }, { "bone": "a", "keys": [] } ] } ])" + "}", "second track"},
        {"{" + head + bone + R"("movements": [ { "name": "m", "duration": 10, "loop": "yes" } ])" + "}", "true or false"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ArmatureDataReader::parse(c.text, error), nullptr) << c.text;
        // Only a fragment is searched for, so the rest of a message may be reworded freely, but
        // the fragments in the table must stay in it.
        EXPECT_NE(error.find(c.fault), std::string::npos) << "error \"" << error << "\" for " << c.text;
    }
}

}  // namespace
}  // namespace engine
