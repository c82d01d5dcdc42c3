#pragma once
// A print scheduler that answers every connection a byte every 0.1 s without
// ever finishing the answer's header: never silent long enough for a silence
// limit, never done.

#include "LoopbackScheduler.h"

#include <chrono>

class DrippingScheduler : public LoopbackScheduler {
public:
    DrippingScheduler() : LoopbackScheduler(&drip) {}

private:
    static void drip(int connection, const std::atomic<bool> &stopping)
    {
        static const char kStart[] = "HTTP/1.1 200 OK\r\nX-Drip: ";
        bool open = ::send(connection, kStart, sizeof kStart - 1, MSG_NOSIGNAL) > 0;
        while (open && !stopping) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            open = ::send(connection, "x", 1, MSG_NOSIGNAL) == 1;
        }
    }
};
