/*
 * Checks that a type can register a field whose record type is still unknown, and that loading and
 * saving records by registry entry then work. The three registrations in this file run in the
 * order they are written, so both holders name LateSize first. The test body runs after static
 * initialisation, when the field's type name and default can be resolved.
 */
#include "platform/registry.h"

#include <string>

#include "platform/object.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Types register from static initialisers in no fixed order: here a component and a record each
// register a field of a record type before that record registers.
struct LateSize {
  using EngineRecord = void;
  int w = 2;
  int h = 3;
};
struct Crate {
  using EngineRecord = void;
  LateSize size;
};
class Shelf : public Behaviour {
 public:
  LateSize size;
};
const auto kRegShelf = Register<Shelf, Behaviour>("RegistryShelf").Field("size", &Shelf::size);
const auto kRegCrate = Register<Crate>("RegistryCrate").Field("size", &Crate::size);
// Must stay below the two registrations above: moved before them, the late case would no longer be
// exercised.
const auto kRegLateSize =
    Register<LateSize>("RegistryLateSize").Field("w", &LateSize::w).Field("h", &LateSize::h);

class Registry : public EngineTest {};

TEST_F(Registry, AFieldMayRegisterBeforeItsRecordType) {
  for (const char* holder : {"RegistryShelf", "RegistryCrate"}) {
    SCOPED_TRACE(holder);
    const TypeInfo* t = TypeRegistry::Get().Find(holder);
    ASSERT_TRUE(t);
    const FieldInfo* f = t->FindField("size");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->type(), "RegistryLateSize");
    EXPECT_EQ(f->defaultValue(), Json::parse(R"({"w": 2, "h": 3})"));
  }
  Crate crate;
  // The JSON gives w alone, so h keeps the 3 of its member initialiser, and saving writes both.
  LoadRecord(*TypeRegistry::Get().Find("RegistryCrate"), &crate,
             Json::parse(R"({"size": {"w": 7}})"), nullptr);
  EXPECT_EQ(crate.size.w, 7);
  EXPECT_EQ(crate.size.h, 3);
  EXPECT_EQ(SaveRecord(*TypeRegistry::Get().Find("RegistryCrate"), &crate),
            Json::parse(R"({"size": {"w": 7, "h": 3}})"));
}

}  // namespace
