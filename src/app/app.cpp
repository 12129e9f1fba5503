#include "app/app.h"

namespace pulpora {

int RunApp(int, char**) { return 0; }

}  // namespace pulpora
