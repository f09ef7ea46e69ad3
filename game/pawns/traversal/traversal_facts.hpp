#pragma once
// The traversal's facts, as EventManager::Traversal() carries them from the pawn that makes
// them to the later subsystems that follow them (missions). A record of the moment: its
// references live as long as the call that raises it.
namespace game {

class Pawn;

// A pawn grabbed a zipline, before its ride starts.
struct ZiplineGrabbedFact {
    const Pawn& rider;
};

}  // namespace game
