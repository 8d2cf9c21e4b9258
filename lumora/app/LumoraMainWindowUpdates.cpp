// Update notices, the coalesced refresh, the timers' slots and the error
// reports. The bodies follow with the update procedure; until then the
// notices and timers reach their slots and nothing is refreshed.

#include "app/LumoraMainWindow.h"

void LumoraMainWindow::OnWrp4CommunicationStateReceived(QHostAddress, int)
{
}

void LumoraMainWindow::OnDeviceError(QDateTime, QString, int, int)
{
}

void LumoraMainWindow::UpdateAllView()
{
}

void LumoraMainWindow::OnTmrUpdateAllProjectors_Tick()
{
}

void LumoraMainWindow::OnTimerUpdateDelay()
{
}

void LumoraMainWindow::OnTimerUpdateMidFlow()
{
}

void LumoraMainWindow::OnTimerDelayRequest()
{
}

void LumoraMainWindow::OnTimerResizeEnd()
{
}

void LumoraMainWindow::OnReceiveUpdateTiming(int, int, int, int)
{
}

void LumoraMainWindow::OnReceiveUpdateError(QString, QString, int, int, int, int, int)
{
}

void LumoraMainWindow::OnTransportStateUpdate(int)
{
}
