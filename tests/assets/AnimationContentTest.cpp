#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/armature/ArmatureDataManager.h>
#include <engine/armature/Bone.h>
#include <engine/render/SpriteFrameCache.h>

#include "AssetPackFixture.h"
#include "app/ResourcePaths.h"

namespace {

enum class Loop { ANY, REPEATS, ONCE };

struct ExpectedMovement {
    const char* animation;
    int index;
    const char* name;  ///< null: any name
    Loop loop;
};

// What the code plays by index and recognises by name. "Once" where the code waits for the movement
// to complete (a looping movement would never report it), "repeats" where the picture must keep moving.
const ExpectedMovement MOVEMENTS[] = {
    {"shouren1", 0, nullptr, Loop::REPEATS}, {"shouren1", 1, "Animation2", Loop::ONCE},
    {"shouren1", 2, "Animation1_Copy1", Loop::ONCE}, {"shouren1", 3, "diaoluozhong", Loop::REPEATS},
    {"shouren1", 4, "kaishidiaoluo", Loop::ONCE}, {"shouren1", 5, "shandian", Loop::ONCE},
    {"shouren2", 0, nullptr, Loop::REPEATS}, {"shouren2", 1, "Animation2", Loop::ONCE},
    {"shouren2", 2, "Animation1_Copy1", Loop::ONCE}, {"shouren2", 3, "diaoluozhong", Loop::REPEATS},
    {"shouren2", 4, "kaishidiaoluo", Loop::ONCE}, {"shouren2", 5, "shandian", Loop::ONCE},
    {"shouren3", 0, nullptr, Loop::REPEATS}, {"shouren3", 1, "Animation2", Loop::ONCE},
    {"shouren3", 2, "Animation1_Copy1", Loop::ONCE}, {"shouren3", 3, "diaoluozhong", Loop::REPEATS},
    {"shouren3", 4, "kaishidiaoluo", Loop::ONCE}, {"shouren3", 5, "shandian", Loop::ONCE},
    {"zhdan", 0, "tiao", Loop::ONCE}, {"zhdan", 1, nullptr, Loop::REPEATS}, {"zhdan", 2, "zha", Loop::ONCE},
    {"zhishengji", 0, "正常飞", Loop::REPEATS}, {"zhishengji", 1, "袋子掉落", Loop::ONCE},
    {"zhishengji", 3, nullptr, Loop::REPEATS},
    {"feiting", 0, nullptr, Loop::REPEATS}, {"feiting", 2, nullptr, Loop::ONCE}, {"feiting", 3, "开窗", Loop::ONCE},
    {"feiting", 5, nullptr, Loop::REPEATS},
    {"mofaqiu", 0, nullptr, Loop::REPEATS}, {"mofaqiu", 1, nullptr, Loop::ONCE},
    {"mofayaoshui", 0, nullptr, Loop::REPEATS}, {"mofayaoshui", 1, nullptr, Loop::ANY},
    {"qingwadong", 0, nullptr, Loop::REPEATS}, {"gongzhu", 0, nullptr, Loop::REPEATS},
    {"gongzhu", 1, nullptr, Loop::REPEATS},
    {"fanghuzhao", 0, nullptr, Loop::REPEATS}, {"fanghuzhao", 1, nullptr, Loop::ONCE}, {"fanghuzhao", 2, nullptr, Loop::ONCE},
    {"huojingling", 0, nullptr, Loop::REPEATS}, {"quanpinxiaochu", 0, nullptr, Loop::REPEATS},
    {"huoqiu", 0, nullptr, Loop::REPEATS}, {"hongquanzhuan", 0, nullptr, Loop::REPEATS},
    {"jishiqi", 0, nullptr, Loop::ANY}, {"jinbizhuan", 0, nullptr, Loop::REPEATS}, {"xialuoxian", 0, nullptr, Loop::REPEATS},
    {"jinbizhua_xiao", 0, nullptr, Loop::ANY},
    // one-shot effects remove themselves when their movement completes
    {"yanwu", 0, nullptr, Loop::ONCE}, {"qiqiubaozha", 0, nullptr, Loop::ONCE}, {"qiqiubie", 0, nullptr, Loop::ONCE},
    {"baozhatexiao", 0, nullptr, Loop::ONCE}, {"combo", 0, nullptr, Loop::ONCE}, {"shandian", 0, nullptr, Loop::ONCE},
    {"taoxintexiao", 0, nullptr, Loop::ONCE}, {"mofazhenbaozha", 0, nullptr, Loop::ONCE},
    {"mofapinxiaoshi", 0, nullptr, Loop::ONCE},
    // the intro chains its seven movements, each on its completion
    {"shourenCG", 0, nullptr, Loop::ONCE}, {"shourenCG", 1, nullptr, Loop::ONCE}, {"shourenCG", 2, nullptr, Loop::ONCE},
    {"shourenCG", 3, nullptr, Loop::ONCE}, {"shourenCG", 4, nullptr, Loop::ONCE}, {"shourenCG", 5, nullptr, Loop::ONCE},
    {"shourenCG", 6, nullptr, Loop::ONCE},
    // the pending spell's icon: one movement per spell symbol 10-16
    {"shandianmofashu", 0, nullptr, Loop::ANY}, {"shandianmofashu", 6, nullptr, Loop::ANY},
    {"feitingchuang", 0, nullptr, Loop::ANY}, {"gongzhuku", 0, nullptr, Loop::ANY}, {"logo", 0, nullptr, Loop::ANY},
    {"moguyun", 0, nullptr, Loop::ANY},
};

/// Bones the code paints a symbol on: it adds the picture as display 1 and switches to it.
const struct { const char* animation; const char* bone; } SYMBOL_BONES[] = {
    {"mofaqiu", "Layer1"}, {"zhishengji", "fuhao"}, {"zhdan", "Layer24"},
    {"feiting", "窗户底1"}, {"feiting", "窗户底2"}, {"feiting", "窗户底3"}, {"feiting", "窗户底4"},
};

std::vector<std::string> allAnimations() {
    std::vector<std::string> names(ANIMATION_NAMES.begin(), ANIMATION_NAMES.end());
    names.push_back("huoqiu");
    return names;
}

class AnimationPackTest : public AssetPackTest {
protected:
    static void SetUpTestSuite() {
        AssetPackTest::SetUpTestSuite();
        // registered as the loading screen does: group A from the data file, group B with its atlas
        engine::ArmatureDataManager& data = engine::ArmatureDataManager::getInstance();
        for (int i = 0; i < ANIMATION_COUNT; ++i) {
            const std::string name = ANIMATION_NAMES[size_t(i)];
            const bool ok = i < ANIMATION_GROUP_B_START
                                ? data.addArmatureFileInfo(getFilePath(name, SUFFIX_ANIMATION))
                                : data.addArmatureFileInfo(getFilePath(name + "0", SUFFIX_PNG),
                                                           getFilePath(name + "0", SUFFIX_PLIST),
                                                           getFilePath(name, SUFFIX_ANIMATION));
            if (!ok) failedRegistrations.push_back(name);
        }
    }
    static std::shared_ptr<const engine::ArmatureData> data(const std::string& name) {
        return engine::ArmatureDataManager::getInstance().getArmatureData(name);
    }
    static std::vector<std::string> failedRegistrations;
};

std::vector<std::string> AnimationPackTest::failedRegistrations;

}  // namespace

TEST_F(AnimationPackTest, EveryAnimationRegistersAsTheLoadingScreenRegistersIt) {
    EXPECT_TRUE(failedRegistrations.empty()) << failedRegistrations.size() << " failed, the first " << failedRegistrations[0];
    for (const std::string& name : allAnimations()) {
        auto animation = data(name);
        ASSERT_NE(animation, nullptr) << name;
        EXPECT_FALSE(animation->movements.empty()) << name;
        EXPECT_TRUE(animation->hasBounds) << name << " needs its bounds: the code sizes things by them";
    }
}

TEST_F(AnimationPackTest, EveryMovementTheCodePlaysIsThereWithItsNameAndLoopSetting) {
    for (const ExpectedMovement& e : MOVEMENTS) {
        auto animation = data(e.animation);
        ASSERT_NE(animation, nullptr) << e.animation;
        ASSERT_LT(size_t(e.index), animation->movements.size()) << e.animation << " has no movement " << e.index;
        const engine::MovementData& movement = animation->movements[size_t(e.index)];
        if (e.name) {
            EXPECT_EQ(movement.name, e.name) << e.animation << " movement " << e.index;
        }
        if (e.loop != Loop::ANY) {
            EXPECT_EQ(movement.loop, e.loop == Loop::REPEATS) << e.animation << " movement " << e.index;
        }
        EXPECT_GT(movement.duration, 0) << e.animation << " movement " << e.index;
    }
    EXPECT_EQ(data("shandianmofashu")->movements.size(), 7u) << "one movement per spell symbol";
    EXPECT_EQ(data("shourenCG")->movements.size(), 7u);
}

TEST_F(AnimationPackTest, EffectsThatFlyOutlastTheirFlight) {
    // The broken bottle's magic flies to the corner for 1 s and only then shows the spell icon; the
    // fallen orc's coin flies for 1 s. Were their movements shorter, they would be gone before landing.
    EXPECT_GT(data("mofapinxiaoshi")->movements[0].duration, 60);
    EXPECT_GE(data("jinbizhua_xiao")->movements[0].duration, 60);
}

TEST_F(AnimationPackTest, SymbolBonesTakeTheSymbolAsTheirSecondDisplayAndNoMovementOverridesIt) {
    for (const auto& s : SYMBOL_BONES) {
        auto animation = data(s.animation);
        ASSERT_NE(animation, nullptr) << s.animation;
        const int bone = animation->findBone(s.bone);
        ASSERT_GE(bone, 0) << s.animation << " has no bone " << s.bone;
        // one display, so the symbol added at index 1 lands in its own slot
        EXPECT_EQ(animation->bones[size_t(bone)].displays.size(), 1u) << s.animation << "/" << s.bone;
        for (const engine::MovementData& movement : animation->movements) {
            const engine::BoneTrack& track = movement.tracks[size_t(bone)];
            EXPECT_TRUE(track.display.empty()) << s.animation << "/" << s.bone << " display keyed in " << movement.name;
        }
    }
    // the game scales the windows to 0.8 while they are open
    auto airship = data("feiting");
    for (int w = 1; w <= 4; ++w) {
        const engine::BoneTrack& track = airship->movements[5].tracks[size_t(airship->findBone("窗户底" + std::to_string(w)))];
        EXPECT_TRUE(track.properties[size_t(engine::BoneProperty::SCALE_X)].empty()) << w;
        EXPECT_TRUE(track.properties[size_t(engine::BoneProperty::SCALE_Y)].empty()) << w;
    }
    // what the code paints and reads: a symbol shows, and a window reports where it is
    engine::Armature* ship = engine::Armature::create("feiting");
    engine::Bone* window = ship->getBone("窗户底3");
    ASSERT_NE(window, nullptr);
    window->addDisplay(engine::Node::create(), 1);
    window->changeDisplayWithIndex(1);
    EXPECT_EQ(window->getDisplayIndex(), 1);
    EXPECT_NE(window->getDisplayRenderNode(), nullptr);
    const engine::Vec2 first = ship->getBone("窗户底1")->getPositionInArmature();
    const engine::Vec2 third = window->getPositionInArmature();
    EXPECT_LT(first.x, third.x) << "the windows are numbered from the left";
}

TEST_F(AnimationPackTest, EveryPictureABoneShowsIsInThePack) {
    for (const std::string& name : allAnimations()) {
        auto animation = data(name);
        ASSERT_NE(animation, nullptr) << name;
        for (const engine::BoneData& bone : animation->bones) {
            for (const engine::DisplayData& display : bone.displays) {
                if (display.kind == engine::DisplayData::Kind::IMAGE) {
                    EXPECT_FALSE(find(display.name).empty()) << name << "/" << bone.name << ": " << display.name;
                } else if (display.kind == engine::DisplayData::Kind::FRAME) {
                    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().getSpriteFrame(display.name))
                        << name << "/" << bone.name << ": frame " << display.name;
                }
            }
        }
    }
}

TEST_F(AnimationPackTest, AnOrcsBalloonStringStartsAtTheBarInItsFists) {
    // The play layer ties the balloons at (0, content height x scale - 90) of the orc's sprite, whose
    // origin is the middle of the animation's bounds, the animation being scaled by `scale`.
    const struct { const char* name; float scale; } orcs[] = {{"shouren1", 1.0f}, {"shouren2", 1.2f}, {"shouren3", 1.2f}};
    for (const auto& orc : orcs) {
        engine::Armature* armature = engine::Armature::create(orc.name);
        armature->getAnimation()->playWithIndex(0, 0, 0);
        armature->getAnimation()->gotoAndPause(0);
        engine::Bone* bar = armature->getBone("bar");
        ASSERT_NE(bar, nullptr) << orc.name;
        const engine::Size size = armature->getContentSize();
        const float barInSprite = (bar->getPositionInArmature().y - size.height / 2) * orc.scale;
        EXPECT_NEAR(barInSprite, size.height * orc.scale - 90, 1.0f) << orc.name;
    }
}
