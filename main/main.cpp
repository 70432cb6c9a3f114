// VYR Fan: opens the window (or runs headless with a script) on the embedded defaults.
#include "main/RunApp.h"

int main(int argc, char** argv) {
    return RunApp(argc, argv);
}
