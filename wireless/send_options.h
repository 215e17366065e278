#pragma once
// The wireless page's selectors: send options (list position <-> bySendBy), operator
// parameter mode, MMS bearer and FTP directory type, as fixed two-language entry lists.

#include <cstdint>
#include <span>

#include "catalogue/ui_string_set.h"

namespace wireless {

// List position -> bySendBy. Mobile models: 0 Off, 1 Email, 2 FTP, 3 cloud; WiFi models
// (no FTP entry): 0 Off, 1 Email, 2 cloud. Position 5 gives MMS (the list never has it);
// any other position, no selection (-1) included, gives Off.
std::uint8_t sendByFromComboIndex(int position, bool wifi);
// bySendBy -> list position; values the list does not offer give position 0 (Off).
int sendByToComboIndex(std::uint8_t bySendBy, bool wifi);

}  // namespace wireless

namespace SendOptionText {
inline constexpr S_UI_STRING_SET kOff{{"关闭", "Off"}};
inline constexpr S_UI_STRING_SET kEmail{{"邮件", "Email"}};
inline constexpr S_UI_STRING_SET kFtp{{"FTP", "FTP"}};
inline constexpr S_UI_STRING_SET kCloud{{"相机云系统", "Derozo Vuzid Adurad"}};
}  // namespace SendOptionText

// Entries of the send options selector, in list order.
inline constexpr S_UI_STRING_SET kSendOptionsMobile[] = {SendOptionText::kOff, SendOptionText::kEmail,
                                                         SendOptionText::kFtp, SendOptionText::kCloud};
inline constexpr S_UI_STRING_SET kSendOptionsWifi[] = {SendOptionText::kOff, SendOptionText::kEmail,
                                                       SendOptionText::kCloud};

namespace wireless {

std::span<const S_UI_STRING_SET> sendOptionEntries(bool wifi);

}  // namespace wireless

// Operator parameter selector: position 0 preset mode, position 1 manual mode.
inline constexpr int OPERATOR_MODE_PRESET = 0;
inline constexpr int OPERATOR_MODE_MANUAL = 1;
inline constexpr S_UI_STRING_SET kOperatorModeMobile[] = {{{"选择运营商参数", "Select Operator"}},
                                                          {{"手动输入", "Manual Input"}}};
inline constexpr S_UI_STRING_SET kOperatorModeWifi[] = {{{"选择运营商参数", "Select Operator"}}, {{"无", "No"}}};

namespace wireless {

std::span<const S_UI_STRING_SET> operatorModeEntries(bool wifi);

}  // namespace wireless

// The single entry of the country and operator selectors in manual mode.
inline constexpr S_UI_STRING_SET kOperatorCountryOthers{{"其他", "Others"}};

// MMS bearer selector, the label of the MMS APN field: "APN" chosen, always disabled.
inline constexpr S_UI_STRING_SET kMmsBearerEntries[] = {{{"APN", "APN"}}, {{"CSD", "CSD"}}};

// FTP directory type selector; the position is sFtpSet.iFtpDirType.
inline constexpr int FTP_DIR_TYPE_ROOT = 0;
inline constexpr int FTP_DIR_TYPE_SPECIFY = 1;
inline constexpr S_UI_STRING_SET kFtpDirTypeEntries[] = {{{"根目录", "Root"}}, {{"指定目录", "Specify"}}};
