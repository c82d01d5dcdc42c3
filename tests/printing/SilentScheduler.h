#pragma once
// A print scheduler that takes every connection and never answers a byte, for
// the lifetime of the object: what a hung CUPS looks like to a client.

#include "LoopbackScheduler.h"

#include <chrono>

class SilentScheduler : public LoopbackScheduler {
public:
    SilentScheduler()
        : LoopbackScheduler([](int, const std::atomic<bool> &stopping) {
              while (!stopping)
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
          })
    {
    }
};
