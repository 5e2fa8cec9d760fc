// Anchor of the game library; the game's sources live in core/, board/, battle/ and ui/.
namespace game {
int LibraryAnchor() { return 0; }
}  // namespace game
