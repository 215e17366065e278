// Windows lists its cards as removable drives (the program's platform layer asks for them
// drive by drive); it has no mount table to read.

#include "setfile/card_mounts.h"

bool setfile::isRemovableDisk(const std::string&)
{
    return false;
}

std::vector<S_CARD_MOUNT> setfile::cardMounts()
{
    return {};
}
