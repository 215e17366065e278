#pragma once
// Fixed texts of the camera setup page: title, labels, buttons and its own messages.
// The labels that depend on the camera model come from option_lists.h.

#include "catalogue/ui_string_set.h"

namespace CamSetupText {
inline constexpr S_UI_STRING_SET kTitle{{"相机设置", "Camera Setup"}};

inline constexpr S_UI_STRING_SET kCapMode{{"模式", "Mode"}};
inline constexpr S_UI_STRING_SET kImgSize{{"照片尺寸", "Photo Size"}};
inline constexpr S_UI_STRING_SET kVideoSize{{"录像尺寸", "Video Size"}};
inline constexpr S_UI_STRING_SET kPicNum{{"拍摄张数", "Picture Number"}};
inline constexpr S_UI_STRING_SET kTimeStamp{{"时间戳", "Time Stamp"}};
inline constexpr S_UI_STRING_SET kSenseLevel{{"灵敏度", "Sense Level"}};
inline constexpr S_UI_STRING_SET kSidePir{{"侧面PIR", "Side PIR"}};
inline constexpr S_UI_STRING_SET kVideoLen{{"录像长度", "Video Length"}};
inline constexpr S_UI_STRING_SET kVideoLenUnit{{"秒钟", "Sec"}};
inline constexpr S_UI_STRING_SET kPirInterval{{"间隔时间", "Interval"}};
inline constexpr S_UI_STRING_SET kDateFormat{{"日期格式", "Date Format"}};
inline constexpr S_UI_STRING_SET kBeepSound{{"按键音", "Beep Sound"}};
inline constexpr S_UI_STRING_SET kSdCycle{{"循环存储", "SD Cycle"}};
inline constexpr S_UI_STRING_SET kLanguage{{"语言", "Language"}};
inline constexpr S_UI_STRING_SET kSetClock{{"设置时间", "Set Clock"}};

inline constexpr S_UI_STRING_SET kTimer1{{"定时设置1", "Timer1"}};
inline constexpr S_UI_STRING_SET kTimer2{{"定时设置2", "Timer2"}};
inline constexpr S_UI_STRING_SET kStart{{"开始", "Start"}};
inline constexpr S_UI_STRING_SET kEnd{{"结束", "End"}};
inline constexpr S_UI_STRING_SET kHour{{"小时", "Hour"}};
inline constexpr S_UI_STRING_SET kMin{{"分钟", "Min"}};
inline constexpr S_UI_STRING_SET kSec{{"秒钟", "Sec"}};
inline constexpr S_UI_STRING_SET kSerialNumber{{"序列号", "Serial Number"}};
inline constexpr S_UI_STRING_SET kTimeLapse{{"定时拍摄", "Time Lapse"}};


inline constexpr S_UI_STRING_SET kDefault{{"出厂设置", "Default"}};
inline constexpr S_UI_STRING_SET kGenerate{{"生成配置", "Generate"}};

// Model-dependent labels of the TV system list and the two extra lists.
inline constexpr S_UI_STRING_SET kTvSystem{{"电视制式", "TV System"}};
inline constexpr S_UI_STRING_SET kLedBrightness{{"LED亮度", "LED Brightness"}};
inline constexpr S_UI_STRING_SET kVideoSound{{"录像声音", "Video Sound"}};
inline constexpr S_UI_STRING_SET kTimeZone{{"时区", "Time Zone"}};
inline constexpr S_UI_STRING_SET kBwPhotoEv{{"黑白照片亮度", "BW Photo EV"}};
inline constexpr S_UI_STRING_SET kExposure{{"曝光", "Exposure"}};

// Message of the Default button (Generate uses UiText::kGenerateSuccess).
inline constexpr S_UI_STRING_SET kDefaultQuestion{
    {"是否将所有相机设置恢复为出厂默认值，并覆盖存储卡上的menu.dat？",
     "Reset every camera setting to the factory defaults and overwrite menu.dat on the card?"}};
inline constexpr S_UI_STRING_SET kDefaultSuccess{
    {"出厂设置完成，成功生成配置文件!", "Default setting and generate success!"}};

// The label of the first extra list is drawn in this colour on a transparent background.
struct Rgb {
    int red, green, blue;
};
inline constexpr Rgb kExtra1LabelColour{34, 96, 217};
}  // namespace CamSetupText
