#include <cstdio>
#include <exception>

#include "app/app.h"

int main(int argc, char** argv) {
    try {
        return pulpora::RunApp(argc, argv);
    } catch (const std::exception& e) {
        // A damaged install (a scene file that is missing or malformed) says what and where.
        std::fprintf(stderr, "pulpora: %s\n", e.what());
        return 1;
    }
}
