#include "platform/object.h"

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A transform subtype, as rect transforms are.
class WideTransform : public Transform {
 public:
  float width = 0;
};
const auto kReg = Register<WideTransform, Transform>("WideTransform");

class Objects : public EngineTest {};

TEST_F(Objects, ATransformSubtypeReplacesThePlainTransform) {
  Ref<GameObject> parent = GameObject::Create("parent");
  Ref<GameObject> go = GameObject::Create("item", &parent->transform());
  Ref<GameObject> child = GameObject::Create("child", &go->transform());
  go->transform().set_localPosition({1, 2, 3});
  Ref<Transform> plain = &go->transform();

  Ref<WideTransform> wide = go->AddComponent<WideTransform>();
  ASSERT_TRUE(wide);
  EXPECT_EQ(&go->transform(), wide.get());
  EXPECT_FALSE(plain) << "the replaced transform reads as destroyed";
  EXPECT_EQ(go->GetComponents<Transform>().size(), 1u);
  EXPECT_EQ(wide->localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(wide->parent(), &parent->transform());
  EXPECT_EQ(child->transform().parent(), wide.get());
  // Its memory is released with the frame (the leak check of the test run sees it otherwise).
  Step();
  EXPECT_EQ(go->AddComponent<WideTransform>(), wide) << "a second add returns the first";
}

}  // namespace
