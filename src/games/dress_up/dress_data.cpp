#include "games/dress_up/dress_data.h"

namespace game {

static const auto kRegDataInt = engine::Register<DataInt, engine::Behaviour>("DataInt")
                                    .Field("TypeId", &DataInt::TypeId)
                                    .Field("Index", &DataInt::Index)
                                    .Field("intValue1", &DataInt::intValue1)
                                    .Field("intValue2", &DataInt::intValue2);

}  // namespace game
