#pragma once

// Stands in for the frame's posted notifications: the receive thread queues
// them here and the test thread hands them to a CFrameConnection, as the
// frame does on the user-interface thread.

#include "comm/FrameConnection.h"
#include "comm/TcpNotify.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

struct CTcpEvent
{
    bool m_closed = false;
    unsigned m_connection = 0;
    int m_count = 0;
};

class CTcpEventQueue : public ITcpNotify
{
public:
    void OnTcpReceived(unsigned connection, int count) override { Push({false, connection, count}); }
    void OnTcpClosed(unsigned connection) override { Push({true, connection, 0}); }

    // The next notification, or false when none came within timeout.
    bool Next(CTcpEvent& event, std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_changed.wait_for(lock, timeout, [this] { return !m_events.empty(); }))
            return false;
        event = m_events.front();
        m_events.pop_front();
        return true;
    }

    // Hands notifications to frame until done() holds; false on time-out.
    bool PumpUntil(CFrameConnection& frame, const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done())
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            CTcpEvent event;
            if (left.count() <= 0 || !Next(event, left))
                return false;
            Dispatch(frame, event);
        }
        return true;
    }

    // Hands every queued notification to frame.
    void DrainInto(CFrameConnection& frame)
    {
        CTcpEvent event;
        while (Next(event, std::chrono::milliseconds(0)))
            Dispatch(frame, event);
    }

    static void Dispatch(CFrameConnection& frame, const CTcpEvent& event)
    {
        if (event.m_closed)
            frame.OnTcpClosed(event.m_connection);
        else
            frame.OnTcpReceived();
    }

private:
    void Push(const CTcpEvent& event)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_events.push_back(event);
        }
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<CTcpEvent> m_events;
};
