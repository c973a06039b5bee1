#include "shell/dispatcher.h"

void SceneDispatcher() {}
