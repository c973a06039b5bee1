// Program entry. There are no command-line options: the settings file is the only
// configuration.
#include "shell/main_loop.h"

int main() { return RunGame(); }
