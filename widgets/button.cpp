#include "widgets/button.h"

const char emptyLabel[] = "";
