// The device the game runs on: its preferred language, the link opener and quitting.
// SdlDevice is the real one; HeadlessDevice answers what the control protocol told it and
// records links instead of starting a browser.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.h"

namespace platform {

// The lower-case ISO 639 code of a locale name such as "ru_RU.UTF-8", "pt-BR" or "fr";
// nothing for the C and POSIX locales or a name that does not start with a language.
std::optional<std::string> LanguageOfLocale(std::string_view locale);

// Where the C library takes the messages locale from (LC_ALL, then LC_MESSAGES, then LANG;
// with GNU's LANGUAGE list first once a real locale is set). `found` tells whether any
// of them is set at all; the language is nothing when what is set names no language.
std::optional<std::string> LanguageOfEnvironment(const std::function<const char*(const char*)>& getenv, bool& found);

// The first preferred language of this machine: the environment where it is set, else
// SDL's preferred locales (the browser's languages on the web). Nothing when neither
// names a language.
std::optional<std::string> SystemLanguage();

class SdlDevice : public eng::Device {
public:
    std::optional<std::string> LanguageCode() override { return SystemLanguage(); }
    bool OpenUrl(const std::string& url) override;
    void Quit() override { quit_ = true; }
    bool quitRequested() const { return quit_; }
    bool CanQuit() const override { return canQuit; }
    bool canQuit = true;  // a browser tab cannot be closed by the page

private:
    bool quit_ = false;
};

class HeadlessDevice : public eng::Device {
public:
    std::optional<std::string> LanguageCode() override;
    // Records the address; nothing is started.
    bool OpenUrl(const std::string& url) override;
    void Quit() override { quit_ = true; }
    bool quitRequested() const { return quit_; }
    bool CanQuit() const override { return canQuit; }
    bool canQuit = true;  // as the host being stood in for

    // What LanguageCode reports from now on: a locale name ("ru", "ar_EG.UTF-8") or "none"
    // for a failing query. False, changing nothing, for a name that is no language.
    bool SetLocale(const std::string& name);
    // The addresses opened since the last call, in order.
    std::vector<std::string> TakeLinks();

private:
    bool overridden_ = false;
    std::optional<std::string> language_;
    std::vector<std::string> links_;
    bool quit_ = false;
};

}  // namespace platform
