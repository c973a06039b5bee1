#include "platform/clock.h"
#include <chrono>

int32_t NowMs() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<int32_t>(ms & 0x7fffffff);
}
