#include "camsetup/cam_setting_table.h"

const CamSettingRow* CamSettings_RowOf(int CamSetupForm::*value)
{
    for (const CamSettingRow& row : CamSettings_Rows())
        if (row.value == value)
            return &row;
    return nullptr;
}

const CamSettingRow& CamSettings_RowOf(CamSettingKind kind)
{
    for (const CamSettingRow& row : CamSettings_Rows())
        if (row.kind == kind)
            return row;
    return CamSettings_Rows().front();
}

const S_UI_STRING_SET* CamSettings_Label(const CamSettingRow& row, std::uint16_t modelId)
{
    return row.modelLabel ? &row.modelLabel(modelId) : row.label;
}

std::string_view CamSettings_DocName(const CamSettingRow& row, std::uint16_t modelId)
{
    if (row.docName)
        return row.docName;
    const S_UI_STRING_SET* label = CamSettings_Label(row, modelId);
    return label ? label->text[UI_LANGUAGE_ENGLISH] : std::string_view();
}
