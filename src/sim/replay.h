// Plays a run the simulator recorded through the game's control protocol, in a separate
// `pulpora --headless --control` process, and compares what that game reports with what the
// simulator saw: the money at every timeline row and the frame of every milestone.
#pragma once
#include <string>
#include <vector>

namespace sim {

struct ReplayMilestone {
    std::string key;  // key::Level or a store's owned key
    int value;
    long simFrame;
    long protocolFrame = -1;  // -1: never seen through the protocol
};

struct ReplayResult {
    std::vector<ReplayMilestone> milestones;
    long checks = 0, mismatches = 0;
    std::string firstMismatch;
    std::string error;  // the replay could not be run
};

ReplayResult Replay(const std::string& game, const std::string& recordFile, std::uint64_t seed);

}  // namespace sim
