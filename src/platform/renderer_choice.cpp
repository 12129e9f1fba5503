/*
 * Turns a word or the environment into a renderer choice, and offers two independent signs that
 * OpenGL would run on the CPU: the name a GL renderer reports, and the device nodes present. The
 * functions keep no state and none combines the signs with the choice; that is left to the caller.
 */
#include "platform/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

std::string Lower(std::string_view word) {
    std::string s(word);
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::optional<RendererChoice> ParseRendererChoice(std::string_view word) {
    const std::string w = Lower(word);
    if (w == "auto") return RendererChoice::Auto;
    if (w == "software") return RendererChoice::Software;
    if (w == "accelerated") return RendererChoice::Accelerated;
    return std::nullopt;
}

const char* RendererChoiceName(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Software:
            return "software";
        case RendererChoice::Accelerated:
            return "accelerated";
        case RendererChoice::Auto:
            break;
    }
    return "auto";
}

RendererChoice RendererChoiceFromEnvironment(std::string& warning) {
    warning.clear();
    const char* value = std::getenv("PULPORA_RENDERER");
    if (!value || !*value) return RendererChoice::Auto;
    if (auto choice = ParseRendererChoice(value)) return *choice;
    warning = std::string("PULPORA_RENDERER=") + value + " is not auto, software or accelerated: choosing on my own";
    return RendererChoice::Auto;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    const std::string r = Lower(glRenderer);
    // These must stay lower case, as they are sought in the lowered string; a match anywhere
    // counts, so "llvmpipe (LLVM)" is found.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

bool NoGraphicsDevice(const std::string& devRoot) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(fs::path(devRoot) / "nvidia0", ec)) return false;
    // If the dri directory is missing or cannot be opened, `ec` is set and the loop is skipped,
    // which counts as no device.
    for (fs::directory_iterator it(fs::path(devRoot) / "dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Tests for a prefix: "renderD128" and "card0" match, "by-path" does not.
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return false;
    }
    return true;
}

}  // namespace platform
