/*
 * Turns the receive thread's notifications into thread events queued to the main frame.
 */
#include "app/TcpNotifyBridge.h"

#include "resources/ResourceIds.h"

#include <wx/event.h>

void CTcpNotifyBridge::OnTcpReceived(unsigned connection, int count)
{
    auto* event = new wxThreadEvent(wxEVT_THREAD, WM_TCP_RECEIVED);
    event->SetInt(static_cast<int>(connection));
    event->SetExtraLong(count);
    // wxQueueEvent may be called from another thread and takes ownership of the heap-allocated
    // event.
    wxQueueEvent(m_target, event);
}

void CTcpNotifyBridge::OnTcpClosed(unsigned connection)
{
    auto* event = new wxThreadEvent(wxEVT_THREAD, WM_TCP_CLOSED);
    event->SetInt(static_cast<int>(connection));
    wxQueueEvent(m_target, event);
}
