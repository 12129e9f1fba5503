// Which SDL renderer draws the window. A GPU draws fastest through SDL's accelerated
// renderer; without one, OpenGL is a software rasteriser (Mesa's llvmpipe, softpipe or
// swrast) that costs several times the CPU and memory of SDL's own software renderer for
// the same 2D frame, so the game takes SDL's.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class RendererChoice { Auto, Software, Accelerated };

// "auto", "software" or "accelerated" (any case); nothing for any other word.
std::optional<RendererChoice> ParseRendererChoice(std::string_view word);
const char* RendererChoiceName(RendererChoice choice);

// The choice PULPORA_RENDERER asks for: Auto when it is unset or empty; a word it does not
// know is said in `warning` and counts as Auto.
RendererChoice RendererChoiceFromEnvironment(std::string& warning);

// True when an OpenGL renderer string names a software rasteriser.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// True when the machine shows no graphics device at all (no DRM render or card node, no
// NVIDIA device), so any OpenGL there can only be a software rasteriser.
bool NoGraphicsDevice(const std::string& devRoot = "/dev");

}  // namespace platform
