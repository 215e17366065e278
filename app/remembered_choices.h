#pragma once
// The output folder, the camera model and the deployment record chosen last, remembered between runs in the
// platform's usual place for settings.

#include <string>

struct RememberedChoices {
    std::string folder;  // UTF-8; empty when none
    std::string model;   // the model's name; empty when none
    std::string deployLog{};  // the deployment record kept (UTF-8 path); empty when none
};

namespace app {

RememberedChoices loadRememberedChoices();
void saveRememberedChoices(const RememberedChoices& choices);

}  // namespace app
