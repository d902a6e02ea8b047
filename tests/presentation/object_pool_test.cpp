/*
 * Checks that a pool clones a template only when it has no returned object to offer. An object is
 * taken out, put back changed, and taken again, with identity and the engine's object count
 * showing whether a clone was made. The pool's list holds the objects that are out, so it shrinks
 * on return and grows on each take.
 */
#include "presentation/object_pool.h"

#include "support/engine_fixture.h"
#include "temp_assets.h"

using namespace engine;
using game::SinglePool;

namespace {

class ObjectPoolTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The pool looks names up below "wudao/", so the tests ask for plain "Note".
    assets_.WriteNamed("wudao/Note", "Note");
    pool_ = GameObject::Create("pool")->AddComponent<SinglePool>();
    parent_ = GameObject::Create("parent");
    point_ = GameObject::Create("point");
    point_->transform().set_position({3, 4, 0});
  }
  presentation_tests::TempAssets assets_;
  Ref<SinglePool> pool_;
  Ref<GameObject> parent_, point_;
};

TEST_F(ObjectPoolTest, PutBackObjectsComeBackWithoutCloning) {
  EXPECT_EQ(SinglePool::instance.get(), pool_.get());
  Ref<GameObject> a = pool_->GetSceneObject("Note", point_->transform(), &parent_->transform());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name(), "Note(Clone)");
  EXPECT_EQ(a->transform().parent(), &parent_->transform());
  EXPECT_EQ(a->transform().position(), Vec3(3, 4, 0));
  EXPECT_EQ(pool_->lists.size(), 1u);

  // Put back under another parent, shrunk: it returns from the pool at full size, keeping the
  // parent it had, and inactive objects come back active.
  Ref<GameObject> other = GameObject::Create("other");
  a->transform().SetParent(&other->transform());
  a->transform().set_localScale({0.2f, 0.2f, 0.2f});
  pool_->SetSceneObject(*a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(pool_->lists.empty());

  point_->transform().set_position({-1, 0, 0});
  // Counted after the return, so that a clone made by the next take would show as one object more.
  const std::size_t before = engine().objectCount();
  Ref<GameObject> b = pool_->GetSceneObject("Note", point_->transform(), &parent_->transform());
  EXPECT_EQ(b.get(), a.get());
  EXPECT_EQ(engine().objectCount(), before) << "no clone";
  EXPECT_TRUE(b->activeSelf());
  // The parent passed in applies to fresh clones only; a reused object takes just the position and
  // full scale.
  EXPECT_EQ(b->transform().parent(), &other->transform());
  EXPECT_EQ(b->transform().localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(b->transform().position(), Vec3(-1, 0, 0));

  // The pool is empty again: the next one is a fresh clone.
  Ref<GameObject> c = pool_->GetSceneObject("Note", point_->transform());
  EXPECT_NE(c.get(), a.get());
  // The reused object is still out, so the list holds it and the new clone.
  EXPECT_EQ(pool_->lists.size(), 2u);
}

TEST_F(ObjectPoolTest, AMissingTemplateIsAnError) {
  // A failed load gives an empty reference and logs the full path, prefix included.
  EXPECT_FALSE(pool_->GetSceneObject("Nope", point_->transform()));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "wudao/Nope"));
}

}  // namespace
