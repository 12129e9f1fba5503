/*
 * Works out the player's language and opens links, for a real machine and for a headless one.
 * SystemLanguage asks the environment first and SDL only when no locale variable is set, and both
 * answers go through LanguageOfLocale. HeadlessDevice uses that same path until SetLocale
 * overrides it.
 */
#include "platform/device.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

std::optional<std::string> LanguageOfLocale(std::string_view locale) {
    const size_t end = locale.find_first_of("_-.@");
    std::string_view head = locale.substr(0, end);
    // "pt-BR" is cut to "pt" and passes, while "C.UTF-8" is cut to "C" and "POSIX" stays whole, so
    // both fail on length.
    if (head.size() < 2 || head.size() > 3) return std::nullopt;
    std::string code;
    for (char c : head) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return std::nullopt;
        code += c;
    }
    return code;
}

std::optional<std::string> LanguageOfEnvironment(const std::function<const char*(const char*)>& getenv, bool& found) {
    auto value = [&](const char* name) -> std::string_view {
        const char* v = getenv(name);
        return v ? v : "";
    };
    found = false;
    std::string_view locale;
    // The first variable that is not empty decides, even when it names no language: LC_ALL=C hides
    // LANG=fr_FR.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (!value(name).empty()) {
            locale = value(name);
            break;
        }
    if (locale.empty()) return std::nullopt;
    found = true;
    std::optional<std::string> language = LanguageOfLocale(locale);
    // GNU's list of preferred languages only counts once a real locale is chosen.
    if (language) {
        std::string_view list = value("LANGUAGE");
        // Only the first entry is tried: "de:en" gives "de". If it names no language, the locale's
        // own is kept.
        if (auto first = LanguageOfLocale(list.substr(0, list.find(':')))) return first;
    }
    return language;
}

std::optional<std::string> SystemLanguage() {
    bool found = false;
    auto fromEnv = LanguageOfEnvironment([](const char* n) { return std::getenv(n); }, found);
    // A locale set to C ends the search with no language, without asking SDL.
    if (found) return fromEnv;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return std::nullopt;
    std::optional<std::string> code;
    if (locales[0].language) code = LanguageOfLocale(locales[0].language);
    // The code was copied out of SDL's list, so it outlives this.
    SDL_free(locales);
    return code;
}

bool SdlDevice::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    std::fprintf(stderr, "pulpora: cannot open %s: %s\n", url.c_str(), SDL_GetError());
    return false;
}

std::optional<std::string> HeadlessDevice::LanguageCode() { return overridden_ ? language_ : SystemLanguage(); }

bool HeadlessDevice::OpenUrl(const std::string& url) {
    links_.push_back(url);
    return true;
}

bool HeadlessDevice::SetLocale(const std::string& name) {
    // Tested before parsing, since a four-letter name would be refused. The override then holds no
    // language, which makes LanguageCode report nothing.
    if (name == "none") {
        overridden_ = true;
        language_.reset();
        return true;
    }
    auto code = LanguageOfLocale(name);
    if (!code) return false;
    overridden_ = true;
    language_ = code;
    return true;
}

std::vector<std::string> HeadlessDevice::TakeLinks() { return std::exchange(links_, {}); }

}  // namespace platform
