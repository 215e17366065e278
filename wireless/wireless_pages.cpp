/*
 * Registers a factory that opens WinWirelessParamSet as the navigator's wireless page.
 */
#include "wireless/wireless_pages.h"

#include "app/navigator.h"
#include "wireless/WinWirelessParamSet.h"

void WirelessPages_Register()
{
    Navigator::setWirelessPageFactory([](Navigator& nav) -> QDialog* { return new WinWirelessParamSet(nav); });
}
