// The addresses the main menu's link buttons open.
//
// PUBLISHER: these are the project's own placeholders on reserved example domains. Set the
// studio's real accounts here before release (account names, the Facebook page number
// and the web addresses); nothing else in the game names them.
#pragma once
#include <string_view>

namespace frontend {

struct MenuLinks {
    // Each social network: first its own app's link (a custom scheme only that app
    // handles), then the web page opened when the app did not take over.
    std::string_view instagramApp, instagramWeb;
    std::string_view facebookApp, facebookWeb;
    std::string_view twitterApp, twitterWeb;
    // Opened directly.
    std::string_view youtube;
    std::string_view site;
};

inline constexpr MenuLinks kMenuLinks{
    .instagramApp = "instagram://user?username=pulpora.game",
    .instagramWeb = "https://instagram.example.com/pulpora.game",
    .facebookApp = "fb://page/100000000000000",
    .facebookWeb = "https://facebook.example.com/100000000000000",
    .twitterApp = "twitter://user?screen_name=pulpora_game",
    .twitterWeb = "https://twitter.example.com/pulpora_game",
    .youtube = "https://youtube.example.org/@pulpora",
    .site = "https://pulpora.example.net/",
};

}  // namespace frontend
