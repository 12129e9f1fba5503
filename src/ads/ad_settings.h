// Settings of the rewarded video that the publisher sets before release.
#pragma once

namespace ads {

// PLACEHOLDER for the publisher: the rewarded ad unit of the game's ad network account.
// The house video of desktop builds ignores it.
inline constexpr const char* kRewardedAdUnitId = "ca-app-pub-0000000000000000/0000000000";

}  // namespace ads
