#pragma once
// Plugs the wireless pages into the main window's wireless button.

void WirelessPages_Register();
