/*
 * Drives a PoolManager through a live world and pins down how pooled copies are made, lent out and
 * taken back. The fixture supplies one manager and one coin template; a test first calls
 * CreatePool with the template's node, then asks ReuseObject for copies by the template's
 * PoolObject. Copies live under a holder node below the manager, and Destroy on a copy hides it
 * and brings it back there. The last test reaches the same manager through a PoolGenerator instead
 * of calling CreatePool itself.
 */
#include <gtest/gtest.h>

#include "game/support/PoolGenerator.h"
#include "game/support/PoolManager.h"
#include "host/content/Registry.h"
#include "host/core/Log.h"
#include "tests/HostFixture.h"

using host::Node;
using host::Quat;
using host::Vec3;

class PoolTest : public HostFixture {
protected:
    PoolTest() {
        manager = MakeNode("Pools")->AddComponent<PoolManager>();
        Node* coin = MakeNode("Coin");
        prefab = coin->AddComponent<PoolObject>();
        Frames(1);
    }

    // The holder is found by a name built from the template's name, so renaming the "Coin" node in
    // the constructor breaks each test that looks here.
    Node* Holder() const { return manager->GetNode().Find("Coin pool"); }

    PoolManager* manager;
    PoolObject* prefab;
};

TEST_F(PoolTest, CopiesStartHiddenUnderOneHolderAndAreHandedOutInStrictTurn) {
    manager->CreatePool(prefab->GetNode(), 3);
    manager->CreatePool(prefab->GetNode(), 3);
    ASSERT_NE(Holder(), nullptr);
    ASSERT_EQ(Holder()->ChildCount(), 3)
        << "a second CreatePool for the same template adds nothing";
    EXPECT_EQ(manager->GetNode().ChildCount(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Holder()->Child(i)->ActiveSelf());

    std::vector<PoolObject*> handedOut;
    // Four requests against three copies: the call with i = 3 wraps round to the first copy. The x
    // position carries i, so it shows which call placed a copy last.
    for (int i = 0; i < 4; ++i)
        handedOut.push_back(
            manager->ReuseObject(*prefab, Vec3(float(i), 0, 0), host::Math::Euler(0, 90, 0)));
    EXPECT_EQ(handedOut[3], handedOut[0]) << "copy 1 comes again after copies 1, 2, 3";
    EXPECT_NE(handedOut[0], handedOut[1]);
    EXPECT_NE(handedOut[1], handedOut[2]);
    EXPECT_NE(handedOut[0], prefab);
    Node& first = handedOut[0]->GetNode();
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(first.Position(), Vec3(3, 0, 0)) << "the fourth reuse moved copy 1 again";
    EXPECT_NEAR(first.EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(first.Parent(), Holder());
}

TEST_F(PoolTest, AnEmptyPoolWarnsAndATemplateWithoutPoolYieldsNothing) {
    // The capture has to exist before the calls whose warnings are counted.
    host::LogCapture log;
    // No pool was created for this template, so the answer is null and nothing is logged. A pool
    // of size 0, below, also answers null but warns.
    EXPECT_EQ(manager->ReuseObject(*prefab, Vec3(0), Quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0);

    manager->CreatePool(prefab->GetNode(), 0);
    ASSERT_NE(Holder(), nullptr);
    EXPECT_EQ(manager->ReuseObject(*prefab, Vec3(0), Quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(log.Count(host::LogLevel::Warning, "Pool of 'Coin' is empty"), 1);
}

TEST_F(PoolTest, ADelayedDestroyHidesOnceAfterTheFirstCallAndReturnsToTheHolder) {
    manager->CreatePool(prefab->GetNode(), 1);
    PoolObject* copy = manager->ReuseObject(*prefab, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
    Node& node = copy->GetNode();
    // Without this detachment the later parent check would pass even if Destroy never moved the
    // copy back.
    node.SetParent(nullptr);  // carried away by its user
    copy->Destroy(2.0f);
    Frames(10, 0.1f);
    // This call comes at 1.0 s. If it restarted the delay, the copy would still be visible at 2.1
    // s, where the test expects it hidden.
    copy->Destroy(2.0f);  // pending: ignored
    Frames(9, 0.1f);
    EXPECT_TRUE(node.ActiveSelf()) << "1.9 s after the first call";
    Frames(2, 0.1f);
    EXPECT_FALSE(node.ActiveSelf());
    EXPECT_EQ(node.Parent(), Holder());
    EXPECT_EQ(node.Position(), Vec3(5, 0, 0)) << "returning keeps the world position";
    // Runs on to 4.6 s, well past the 3.0 s at which a second timer would have come due.
    Frames(25, 0.1f);
    EXPECT_FALSE(node.ActiveSelf()) << "the ignored call scheduled nothing";

    manager->ReuseObject(*prefab, Vec3(0), Quat(1, 0, 0, 0));
    copy->Destroy(0.5f);  // allowed again after a reuse
    Frames(7, 0.1f);
    EXPECT_FALSE(node.ActiveSelf());
}

TEST_F(PoolTest, TheGeneratorCreatesItsPoolsBeforeItsFirstFrameAndNamesThemOnEdit) {
    auto* generator = MakeNode("Generator")->AddComponent<PoolGenerator>();
    // Both names start out wrong, so OnEdit has to overwrite them: with the template's node name,
    // or with an empty string where there is no template. The entry without a template later costs
    // one warning and makes no pool.
    generator->pools.push_back({"stale", prefab, 2});
    generator->pools.push_back({"stale", nullptr, 4});
    host::LogCapture log;
    generator->OnEdit();
    EXPECT_EQ(generator->pools[0].name, "Coin");
    EXPECT_EQ(generator->pools[1].name, "");
    Frames(1);
    ASSERT_NE(Holder(), nullptr);
    EXPECT_EQ(Holder()->ChildCount(), 2);
    EXPECT_EQ(log.Count(host::LogLevel::Warning, "has no template"), 1);

    const auto* name = host::FieldCodec<PoolGenerator::PoolData>::Members().Find("name");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->flags & host::FieldReadOnly) << "the name is marked read-only for the editor";
}
