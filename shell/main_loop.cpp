#include "shell/main_loop.h"

int32_t quitRequested = 0;

int32_t RunGame() { return 0; }
int32_t StartUp() { return 0; }
bool RunFrame() { return false; }
void ShutDown() {}
void CentreWindow(WindowHandle) {}
