#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include "support/CountingNode.h"
#include "support/EngineTestFixture.h"

namespace engine {
namespace {

using testing::CountingNode;

class RefTest : public testing::EngineTestFixture {};

// Autoreleases another object from its destructor, as a dying node may when it drops its last child.
class HandsOverOnDeath : public Ref {
public:
    explicit HandsOverOnDeath(Ref* heir) : m_heir(heir) {}
    ~HandsOverOnDeath() override { m_heir->autorelease(); }

private:
    Ref* m_heir;
};

/// Counts its own end, so a test sees every release the pool makes without a leak checker.
class CountsItsEnd : public Ref {
public:
    explicit CountsItsEnd(int* ended) : m_ended(ended) {}
    ~CountsItsEnd() override { ++*m_ended; }

private:
    int* m_ended;
};

class FailingInit : public Ref {
public:
    FailingInit() { ++s_alive; }
    ~FailingInit() override { --s_alive; }
    bool init() { return false; }
    static inline int s_alive = 0;
};

TEST_F(RefTest, PoolDrainReleasesWhatCreateHandedOverAndKeepsWhatIsRetained) {
    int before = CountingNode::alive();
    CountingNode* dropped = CountingNode::create();
    CountingNode* kept = CountingNode::create();
    kept->retain();
    EXPECT_EQ(dropped->getReferenceCount(), 1u);
    EXPECT_EQ(CountingNode::alive(), before + 2);

    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(CountingNode::alive(), before + 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(CountingNode::alive(), before);
}

TEST_F(RefTest, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    CountingNode* heir = CountingNode::create();
    heir->retain();  // the reference the dying object will hand over
    auto* dying = new HandsOverOnDeath(heir);
    dying->autorelease();
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    pool.drain();
    ASSERT_EQ(pool.size(), 1u);  // the heir, handed over during the drain
    EXPECT_EQ(heir->getReferenceCount(), 1u);
    pool.drain();
    EXPECT_EQ(pool.size(), 0u);
}

TEST_F(RefTest, DrainReleasesEveryObjectAsOftenAsItWasHandedOver) {
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    pool.drain();  // what the set-up handed over
    int ended = 0;
    (new CountsItsEnd(&ended))->autorelease();
    pool.drain();
    EXPECT_EQ(ended, 1) << "a pool of one";

    for (int i = 0; i < 7; ++i) (new CountsItsEnd(&ended))->autorelease();
    auto* twice = new CountsItsEnd(&ended);
    twice->retain();
    twice->autorelease();
    twice->autorelease();
    (new CountsItsEnd(&ended))->autorelease();
    EXPECT_EQ(pool.size(), 10u);
    pool.drain();
    EXPECT_EQ(ended, 1 + 9) << "the first, the last, and both references of the one handed over twice";
    EXPECT_EQ(pool.size(), 0u);
}

TEST_F(RefTest, RefPtrHoldsOneReferenceUntilResetOrGone) {
    int before = CountingNode::alive();
    CountingNode* node = CountingNode::create();
    {
        RefPtr<CountingNode> held(node);
        RefPtr<CountingNode> copy = held;
        EXPECT_EQ(node->getReferenceCount(), 3u);
        AutoreleasePool::getInstance().drain();
        copy.reset(copy.get());  // naming the object held again keeps it
        EXPECT_EQ(node->getReferenceCount(), 2u);
        held.reset(nullptr);
        EXPECT_FALSE(held);
        EXPECT_EQ(copy.get(), node);
    }
    EXPECT_EQ(CountingNode::alive(), before);
}

TEST_F(RefTest, RefVectorRetainsWhatItHoldsAndReleasesOnRemoval) {
    int before = CountingNode::alive();
    CountingNode* a = CountingNode::create();
    CountingNode* b = CountingNode::create();
    {
        RefVector<CountingNode> list;
        list.pushBack(a);
        list.pushBack(b);
        list.pushBack(nullptr);
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        RefVector<CountingNode> copy = list;
        EXPECT_EQ(a->getReferenceCount(), 3u);
        copy.eraseObject(a);
        EXPECT_FALSE(copy.contains(a));
        EXPECT_EQ(a->getReferenceCount(), 2u);
        AutoreleasePool::getInstance().drain();
        EXPECT_EQ(CountingNode::alive(), before + 2);  // held by the vectors only now
        list.erase(0);
        EXPECT_EQ(CountingNode::alive(), before + 1);
    }
    EXPECT_EQ(CountingNode::alive(), before);
}

TEST_F(RefTest, CreateWithAFailedInitDeletesTheObjectAndReturnsNull) {
    size_t pooled = AutoreleasePool::getInstance().size();
    EXPECT_EQ(makeAutoreleased<FailingInit>(), nullptr);
    EXPECT_EQ(FailingInit::s_alive, 0);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), pooled);
}

TEST_F(RefTest, EveryFrameDrainsThePool) {
    int before = CountingNode::alive();
    for (int i = 0; i < 100; ++i) CountingNode::create();
    stepFrames(1);
    EXPECT_EQ(CountingNode::alive(), before);
}

/// Takes a reference while it is being deleted: a fault the engine's assertions are there to stop.
class RetainsWhileDying : public Ref {
public:
    ~RetainsWhileDying() override { retain(); }
};

TEST(RefDeathTest, AssertionsStopMisuseWhereTheBuildKeepsThem) {
#if BRAKKMARCH_KEEP_ASSERTIONS
#ifdef NDEBUG
    FAIL() << "this build promises assertions, yet NDEBUG is defined";
#else
    // The engine library's own assertion, compiled with the same flags as the rest of the build.
    EXPECT_DEATH((new RetainsWhileDying())->release(), "already being deleted");
#endif
#else
    GTEST_SKIP() << "this build does not promise assertions";
#endif
}

}  // namespace
}  // namespace engine
