// Hands the heap's free pages back to the system. Start-up and the first frames free a
// lot at once (rasters and their stand-ins, the renderer's shader compiles, labels typed
// letter by letter) that the C library would otherwise keep resident for good.
#pragma once

namespace platform {

void ReleaseFreeMemory();

}  // namespace platform
