// Anchor of the game library, so that it exists before the first subsystem lands.
namespace game {
int GameModuleAnchor() {
  return 0;
}
}  // namespace game
